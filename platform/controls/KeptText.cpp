#include "platform/controls/KeptText.h"

#include <QApplication>
#include <QMenu>
#include <QPointer>
#include <memory>

namespace brindle::vbctl {

void sayOnceNoMenuIsOpen(QObject* context, std::function<void()> say) {
    QPointer<QObject> alive(context);
    QMetaObject::invokeMethod(
        context,
        [alive, say = std::move(say)]() mutable {
            if (!alive) return;
            if (auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget())) {
                // After the menu is gone, and after whatever it ran.
                auto once = std::make_shared<QMetaObject::Connection>();
                *once = QObject::connect(menu, &QMenu::aboutToHide, alive, [alive, say, once]() mutable {
                    QObject::disconnect(*once);
                    if (alive) sayOnceNoMenuIsOpen(alive, std::move(say));
                });
                return;
            }
            say();
        },
        Qt::QueuedConnection);
}

void keepAllowedTextOnly(QLineEdit* box, std::function<bool(const QString&)> allowed,
                         std::function<void(const QString& typed, const QString& kept)> refused) {
    auto kept = std::make_shared<QString>(box->text());
    QObject::connect(box, &QLineEdit::textChanged, box, [box, kept, allowed](const QString& text) {
        if (!box->isModified() && allowed(text)) *kept = text;
    });
    QObject::connect(box, &QLineEdit::editingFinished, box, [box, kept, allowed, refused] {
        const QString typed = box->text();
        if (allowed(typed)) {
            *kept = typed;
            return;
        }
        // Put back before anything reads it: a window stores its boxes with
        // the transaction when it prints.
        box->setText(*kept);
        sayOnceNoMenuIsOpen(box, [typed, kept = *kept, refused] { refused(typed, kept); });
    });
}

}  // namespace brindle::vbctl
