#pragma once
// The statement library's small helpers that every layer uses: its title,
// the screen width, its background form, and the capacities and colours of a
// statement form's boxes.
#include <QString>

class QObject;
class QWidget;

namespace brindle {
class frmBackgroundForm;
}

namespace brindle::ledra {

// The library's own hidden background form (its print document measures
// the statement's printed text), made and loaded on first use.
frmBackgroundForm* LibraryBackgroundForm();

// The host's application title: the name of every per-user setting of the
// library.
QString AppTitle();

// The screen width in pixels.
int ScreenWidthPixels();
// 1280 for screens 1280 pixels wide or wider, 1024 from 1024 pixels, else 800.
qint16 ScreenWidthClass();

// The print widths the statement gives its boxes, for the boxes of other
// windows that fill them: a page-2 line's description and a payee box, in
// the current layout, and the settlement agent's name.
QString LineDescriptionCapacity();
QString PayeeBoxCapacity();
QString SettlementAgentCapacity();

// The print width of a line-description box ("ztLD") or payee box
// ("ztPayTo") for the current layout; other controls are left alone.
void SetBoxCapacityForMode(QWidget* control);

// The colours and box capacities of a statement form's controls; every
// error is ignored.
void ColourFormControls(QWidget* form);

// A menu entry of a statement form by name; VbError 438 when it has none.
QObject* FormMenuEntry(QWidget* form, const QString& name);

}  // namespace brindle::ledra
