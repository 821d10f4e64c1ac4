#pragma once
// What the statement library's small dialogs share: a fixed dialog window
// (no minimise or maximise box) whose controls stand in one resizer,
// ElasticOne1, each at its design place in twips, and the public
// FormActivated, True from the dialog's first activation on. Each dialog,
// once built, is fitted to the screen (FitDialogToScreen), which sets the
// resizer going.
#include <QDialog>
#include <QRectF>
#include <QSizeF>
#include <QString>

#include "platform/resizer/ElasticOne.h"

namespace brindle::ledra {

class StatementDialog : public QDialog {
    Q_OBJECT
    Q_PROPERTY(bool FormActivated READ FormActivated WRITE setFormActivated)

public:
    bool FormActivated() const { return m_formActivated; }
    void setFormActivated(bool value) { m_formActivated = value; }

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

    void showEvent(QShowEvent* event) override;

private:
    bool m_formActivated = false;
};

}  // namespace brindle::ledra
