#pragma once
// How the sample forms place a control: a new widget on its parent, named,
// and as an element of a control array with its Index.
#include <QString>
#include <QWidget>

namespace brindle::tabssample {

template <class W>
W* place(QWidget* parent, const char* name, int index = -1) {
    auto* w = new W(parent);
    w->setObjectName(QString::fromLatin1(name));
    if (index >= 0) w->setProperty("Index", index);
    return w;
}

}  // namespace brindle::tabssample
