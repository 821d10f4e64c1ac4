#pragma once
// Interim text-box controls of the kinds "ztText" and "ztTextRight" until
// the text-box control library exists: a line edit wrapped in a widget that
// declares the kind, with the one member the data layer uses, `Text`. The
// real controls replace these by declaring the same type names
// (Q_CLASSINFO("VbTypeName", ...)) and the same `Text` property; nothing
// else refers to these classes.
#include <QLineEdit>
#include <QString>
#include <QWidget>

namespace brindle {

class ZtTextStandIn : public QWidget {
    Q_OBJECT
    Q_CLASSINFO("VbTypeName", "ztText")
    Q_PROPERTY(QString Text READ Text WRITE setText NOTIFY Change)

public:
    explicit ZtTextStandIn(QWidget* parent = nullptr);

    QString Text() const;
    // Fires Change when the text differs, as typing does.
    void setText(const QString& value);
    QLineEdit* textBox() const { return m_edit; }

signals:
    void Change();

private:
    QLineEdit* m_edit;
};

class ZtTextRightStandIn : public ZtTextStandIn {
    Q_OBJECT
    Q_CLASSINFO("VbTypeName", "ztTextRight")

public:
    explicit ZtTextRightStandIn(QWidget* parent = nullptr);
};

}  // namespace brindle
