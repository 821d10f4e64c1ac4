#pragma once
// What the statement library's small dialogs share: a fixed dialog window
// (no minimise or maximise box) whose controls stand in one resizer,
// ElasticOne1, each at its design place in twips; the dialog field-event
// handler ztControls (clsControls); and the public FormActivated, True from
// the dialog's first activation on.
#include <QDialog>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <functional>

#include "platform/resizer/ElasticOne.h"

class QPushButton;

namespace brindle::ledra {

class clsControls;

class StatementDialog : public QDialog {
    Q_OBJECT
    Q_PROPERTY(bool FormActivated READ FormActivated WRITE setFormActivated)
    Q_PROPERTY(QObject* ztControls READ ztControls)

public:
    bool FormActivated() const { return m_formActivated; }
    void setFormActivated(bool value) { m_formActivated = value; }
    QObject* ztControls() const;
    clsControls* fieldEvents() const { return m_ztControls; }

    ElasticOne* ElasticOne1 = nullptr;

protected:
    // The dialog `name` captioned `caption`, `designTwips` large.
    StatementDialog(const QString& name, const QString& caption, const QSizeF& designTwips, QWidget* parent);

    // A new control of kind W named `name` in `in` at its design place; an
    // element of a control array when `index` is 0 or more.
    template <class W>
    static W* place(ElasticOne* in, const char* name, const QRectF& twips, int index = -1) {
        auto* w = new W(in);
        w->setObjectName(QString::fromLatin1(name));
        if (index >= 0) w->setProperty("Index", index);
        in->setDesignRect(w, twips);
        return w;
    }

    // The dialog's "Cancel" (CancelButton) at its design place in
    // ElasticOne1: it closes the dialog as Escape and the close box do, and
    // takes the focus without the box left being checked (VB's
    // CausesValidation False), so an entry the box refuses never holds the
    // dialog open.
    QPushButton* placeCancelButton(const QRectF& twips);

    // The status strip "elStatus" along the foot of a dialog this wide and
    // high (twips): where the boxes' words and the word for a refused
    // character are shown, in front of the user.
    ElasticOne* placeStatusStrip(double width, double height);

    // The first step of the dialog's load, once its controls are made: the
    // dialog fitted to the screen, and its field-event handler given the
    // dialog (which collects its boxes by field name) and the host.
    void beginLoad();

    // A box that shows a computed value: locked, in the menu colour, never
    // in focus.
    static void showAsResult(QWidget* box);

    // Hands a text box's keys and changes to the field-event handler;
    // typing in a dialog marks neither the statement nor a form changed:
    // only what the dialog writes when it is accepted does. A key `refused`
    // answers True for never reaches the box.
    void forwardBoxEvents(QWidget* box, std::function<bool(qint16 key)> refused = {});

    void showEvent(QShowEvent* event) override;

private:
    // A window manager cuts a caption wider than its title bar: the dialog
    // is made as wide as its caption needs there (screen::keepCaptionWhole)
    // as it is shown.
    void keepCaptionWhole();

    clsControls* m_ztControls = nullptr;
    bool m_formActivated = false;
};

}  // namespace brindle::ledra
