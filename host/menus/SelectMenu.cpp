// A click on a form item of a form-set menu becomes a form switch.
#include "host/hub/MdiPlacement.h"
#include "host/hub/FormSubs.h"
#include "host/menus/MenuBuilder.h"
#include "host/menus/MenuServices.h"
#include "platform/core/VbError.h"
#include "platform/dispatch/CallByName.h"
#include "platform/menu/MenuModel.h"
#include "platform/ui/UiServices.h"

#include <QWidget>

namespace brindle {
namespace menus {
namespace {

FormSwitch& installedSwitch() {
    static FormSwitch f;
    return f;
}

// The form of an item of the window that carries the menus: found says
// whether the window has that item as a build made it.
QString formOfMenuItem(QWidget* window, int set, int index, bool& found) {
    found = false;
    const MenuModel* model = MenuModel::of(window);
    const MenuEntry* e = model ? model->element(formSetArrayName(set), index) : nullptr;
    if (!e) return {};
    const QVariant name = e->property(FormNameProperty);
    if (!name.isValid()) return {};
    found = true;
    return name.toString();
}

QString formOfRecord(const Collection& records, int set, int index) {
    for (const Collection::Entry& entry : records) {
        const auto r = entry.item.as<clsMenuItem>();
        if (r && r->FormSet == set && r->IndexNo == index) return r->formname;
    }
    return {};
}

}  // namespace

void setFormSwitch(FormSwitch formSwitch) { installedSwitch() = std::move(formSwitch); }

void switchForm(FormSubs& hub, QWidget* oldForm, const QString& formName, const QString& caption) {
    if (installedSwitch()) {
        installedSwitch()(hub, oldForm, formName, caption);
        return;
    }
    callOptional(&hub, u"SelectForm", {static_cast<QObject*>(oldForm), formName, caption});
}

}  // namespace menus

void FormSubs::SelectMenu(qint16 MyFormSet, qint16 MyIndex) {
    // 1. The active field may refuse the command.
    try {
        if (MyCancel(OldVal(), pubActiveForm())) return;
    } catch (...) {
        return;
    }
    const auto failed = [](const QString& description, int number, int step) {
        MsgBox(QStringLiteral("Error: the form you selected could not be loaded; Try again. If that does not work then "
                              "please reinstall this software.\r\n") +
                   errorTail(description, number, step),
               vbExclamation, QStringLiteral("Error"));
    };
    int step = 2;
    QString formName;
    try {
        // The item as the user sees it on the window that carries the menus:
        // records keep the positions of the window that made them, which
        // another window (or the same one after the package switch) may
        // show differently. The records serve a window whose item no
        // build has made.
        bool found = false;
        formName = menus::formOfMenuItem(fMainForm(), MyFormSet, MyIndex, found);
        if (!found) {
            step = 3;
            const CollectionPtr& records = mdi::isMdiChild(pubActiveForm()) ? MenuItemsMDI() : MenuItemsNonMDI();
            if (records) formName = menus::formOfRecord(*records, MyFormSet, MyIndex);
        }
    } catch (const VbError& e) {
        failed(e.description(), e.number(), step);
        return;
    }
    if (formName.isEmpty()) {
        // No form behind the item: a heading, an item without a form, or
        // no record of it.
        failed(QString(), 0, 4);
        return;
    }
    menus::switchForm(*this, pubActiveForm(), formName, QString());
}

void FormSubs::ClickMenuFormSingle0(qint16 Index, QWidget* MyForm) {
    // The separator at the end of Select Form does nothing.
    Q_UNUSED(Index);
    Q_UNUSED(MyForm);
}

}  // namespace brindle
