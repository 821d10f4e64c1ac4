#include "statement/fields/clsControls.h"

#include "platform/controls/VbControls.h"
#include "platform/core/VbError.h"
#include "platform/dispatch/CallByName.h"
#include "platform/ui/UiServices.h"
#include "statement/fields/Module1.h"

#include <QWidget>

namespace brindle::ledra {

clsControls::clsControls(QObject* parent) : FieldEventHandler(dialogPolicy(), parent) {}

void clsControls::Validate(QObject* MyTextBox, bool& Cancel) { validate(MyTextBox, Cancel, QVariant()); }

void clsControls::formSet() {
    auto boxes = std::make_shared<Collection>();
    setColZtControls(boxes);
    auto* dialog = qobject_cast<QWidget*>(MyForm());
    if (!dialog) return;
    int count = 0;
    for (QWidget* control : vbctl::formControls(dialog)) {
        ++count;
        if (!vbctl::controlTypeName(control).contains(QLatin1String("ztText"))) continue;
        QString name = getRequired(control, u"ztName").toString();
        if (name.trimmed().isEmpty()) {
            name = QStringLiteral("ztTextNothing") + QString::number(count);
            letRequired(control, u"ztName", name);
        }
        if (boxes->Contains(name)) {
            ledra::MsgBox(QStringLiteral("ztName already exists: ") + name, vbOKOnly,
                          QStringLiteral("Error ztControl"));
            return;
        }
        // The dialog owns its boxes; the collection only points at them.
        boxes->Add(std::shared_ptr<QObject>(control, [](QObject*) {}), name);
    }
}

}  // namespace brindle::ledra

#include "moc_clsControls.cpp"
