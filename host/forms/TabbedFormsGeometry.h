#pragma once
// Positions and sizes of a form's controls in twips, as the control model
// holds them: a value written reads back exactly as written (so a loop
// "move by 75 until Left = L" ends), and the widget is placed on the pixel
// nearest to it. A control that declares Left/Top/Width/Height properties of
// its own keeps them there; any other widget keeps them as dynamic
// properties of the same names. A widget never written reads its pixel
// geometry in twips.
#include <QList>
#include <QObject>
#include <QString>
#include <functional>

class QWidget;

namespace brindle::tabgeo {

enum class Edge { Left, Top, Width, Height };

double get(const QWidget* w, Edge edge);
void set(QWidget* w, Edge edge, double twips);
inline double left(const QWidget* w) { return get(w, Edge::Left); }
inline double top(const QWidget* w) { return get(w, Edge::Top); }
inline double width(const QWidget* w) { return get(w, Edge::Width); }
inline double height(const QWidget* w) { return get(w, Edge::Height); }

// A back colour as an OLE colour number (kept as the "BackColor" property).
void setBackColor(QWidget* w, qint32 oleColor);

// Tests watch every write; an empty function stops watching.
using MoveObserver = std::function<void(QWidget* w, Edge edge, double twips)>;
void setMoveObserver(MoveObserver observer);

// The elements of a form's control array `name` (letter case ignored),
// ordered by Index.
QList<QWidget*> controlArray(const QWidget* form, const QString& name);

// Lets a form see its keys before its controls do (VB's KeyPreview): every
// key press meant for a widget of the form goes to `handler` first, Ctrl+Tab
// included, which neither the MDI area's window switching nor a tab widget
// then takes. The filter lives as long as the form.
using KeyPreviewHandler = std::function<void(qint16& keyCode, qint16& shift)>;
void installKeyPreview(QWidget* form, KeyPreviewHandler handler);

}  // namespace brindle::tabgeo
