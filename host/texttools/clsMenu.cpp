#include "host/texttools/clsMenu.h"

#include "host/commands/MenuCommandsCommon.h"
#include "host/windows/frmFinder.h"
#include "platform/controls/ActiveControl.h"
#include "platform/controls/VbControls.h"
#include "platform/core/VbError.h"
#include "platform/menu/MenuModel.h"

#include <QWidget>

namespace brindle {
namespace {

QWidget* menuFormActiveControl(QObject* form) {
    auto* window = qobject_cast<QWidget*>(form);
    if (!window) raiseVb(vberr::ObjectRequired);
    return vbctl::activeControl(window);
}

}  // namespace

void clsMenu::PreProcessMenu(QObject* MyForm) {
    menucmds::menuElement(MyForm, QStringLiteral("mnuEdit"), 0)->setVisible(true);
    menucmds::menuElement(MyForm, QStringLiteral("mnuFind"), 0)->setCaption(QStringLiteral("&Find"));
}

void clsMenu::MenuFindVisible(QObject* MyForm) {
    const MenuModel* model = MenuModel::of(MyForm);
    if (!model) raiseVb(vberr::ObjectRequired);
    if (!model->isArray(QStringLiteral("mnuFind"))) raiseVb(vberr::NoSuchMember);
    QWidget* active = menuFormActiveControl(MyForm);
    const bool richText = active && vbctl::controlTypeName(active) == QLatin1String("RichTextBox");
    for (MenuEntry* item : model->elements(QStringLiteral("mnuFind"))) item->setEnabled(richText);
}

void clsMenu::MenuFindClicked(int MyIndex, QObject* MyForm) {
    if (MyIndex != 0) return;
    frmFinder::FindMe(menuFormActiveControl(MyForm));
}

}  // namespace brindle
