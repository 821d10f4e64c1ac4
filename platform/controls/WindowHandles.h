#pragma once
// Window handles (hWnd) as the controls hand them out: an opaque non-zero
// 32-bit number that stands for one widget for as long as it lives, so that
// code given a handle (the spelling checker, for instance) can find the
// widget again. It is never a native window id: asking for one would turn
// the widget into a native window of its own.
//
// Handles belong to the user-interface thread, as the widgets do.
#include <QtGlobal>

class QWidget;

namespace brindle::vbctl {

// The handle of a widget, made the first time it is asked for; 0 for nullptr.
qint32 windowHandle(QWidget* widget);

// The widget a handle stands for; nullptr for 0, for a handle never handed
// out, and once the widget is destroyed.
QWidget* widgetOfHandle(qint32 handle);

}  // namespace brindle::vbctl
