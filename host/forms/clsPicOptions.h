#pragma once
// The sliding option panels of tabbed forms: the panel array "picOptions"
// of the active form moves by 75 twips on Page Up (down) and Page Down (up),
// so a long panel can be read on a small screen. The hub keeps one object,
// made on first use.
#include <QObject>
#include <QWidget>

namespace brindle {

class clsPicOptions : public QObject {
    Q_OBJECT
public:
    static clsPicOptions& instance();

    // Moves every panel of MyForm's "picOptions" array (the active form when
    // none is given) for Page Up (33) or Page Down (34); other keys do nothing.
    Q_INVOKABLE void ScrollTbs(qint16 KeyCode, QWidget* MyForm = nullptr);

private:
    clsPicOptions() = default;
};

}  // namespace brindle
