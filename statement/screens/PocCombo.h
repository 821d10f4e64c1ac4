#pragma once
// The combo box of a page-2 charge line that tells who paid the amount
// paid outside closing (cmbPoc): an editable combo, so that the host's fill
// puts back whatever text the statement stored. Its text comes only from
// its keys and its list: the keys are raised as KeyDown and KeyPress, and
// a key the handlers consume (KeyCode or KeyAscii set to 0) types nothing;
// pasting (keys, context menu, middle button) and dropping are refused.
// Locked, it takes no key and opens no list.
#include <QComboBox>

namespace brindle::ledra {

class PocCombo : public QComboBox {
    Q_OBJECT
    Q_PROPERTY(bool Locked READ Locked WRITE setLocked)
    Q_PROPERTY(qint32 BackColor READ BackColor WRITE setBackColor)

public:
    explicit PocCombo(QWidget* parent = nullptr);

    bool Locked() const { return m_locked; }
    void setLocked(bool value) { m_locked = value; }
    qint32 BackColor() const { return m_backColor; }
    void setBackColor(qint32 value);

    void showPopup() override;

signals:
    void KeyDown(qint16& KeyCode);
    void KeyPress(qint16& KeyAscii);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

private:
    // True when the key event is to go no further.
    bool keyConsumed(QKeyEvent* event);

    bool m_locked = false;
    qint32 m_backColor = 0;
};

}  // namespace brindle::ledra
