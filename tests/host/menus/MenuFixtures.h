#pragma once
// Inventories and windows for the menu tests.
#include "host/data/Records.h"
#include "platform/core/Collection.h"
#include "platform/menu/MenuModel.h"

#include <QApplication>
#include <QLineEdit>
#include <QMenuBar>
#include <QString>
#include <QWidget>
#include <memory>
#include <vector>

namespace brindle::test {

struct InventoryRow {
    const char* type;    // DataType: form name, "FormSet" or "SubMenuCategory"
    const char* name;    // DataName: library, or the set's caption
    const char* index;   // DataIndex: the item's caption
};

inline CollectionPtr makeInventory(const std::vector<InventoryRow>& rows) {
    auto col = std::make_shared<Collection>();
    for (const InventoryRow& r : rows) {
        auto item = std::make_shared<DataItem>();
        item->DataType = QString::fromUtf8(r.type);
        item->DataName = QString::fromUtf8(r.name);
        item->DataIndex = QString::fromUtf8(r.index);
        col->Add(item);
    }
    return col;
}

// Touches every branch of the walk: a stray record ahead of the first set
// (blank caption), sets with "Far/Bar" and "far/bar", plain sets, an
// older-forms set with a heading holding Far/Bar and a later one without,
// an item without a form name, and a non-set record without a caption.
inline CollectionPtr branchInventory() {
    return makeInventory({
        {"frmStray", "Lib", "  "},
        {"FormSet", "Far/Bar Forms", ""},
        {"frmA", "Lib", "Contract A"},
        {"", "Lib", "No Form Item"},
        {"FormSet", "far/bar riders", ""},
        {"frmB", "Lib", "Rider B"},
        {"FormSet", "Residential", ""},
        {"frmC", "Lib", "Res C"},
        {"frmIgnored", "Lib", ""},
        {"FormSet", "Older Forms", ""},
        {"frmD", "Lib", "Old D"},
        {"SubMenuCategory", "Lib", "Far/Bar older"},
        {"frmE", "Lib", "Old E"},
        {"SubMenuCategory", "Lib", "FAR older"},
        {"frmF", "Lib", "Old F"},
        {"FormSet", "Addenda", ""},
        {"frmG", "Lib", "Addendum G"},
    });
}

// A form item with a caption ahead of the first set.
inline CollectionPtr earlyItemInventory() {
    return makeInventory({
        {"frmEarly", "Lib", "Early"},
        {"FormSet", "Far/Bar Forms", ""},
        {"frmA", "Lib", "Contract A"},
    });
}

// n sets of one form each, all FAR/BAR.
inline CollectionPtr manySetsInventory(int n) {
    auto col = std::make_shared<Collection>();
    for (int s = 0; s < n; ++s) {
        auto set = std::make_shared<DataItem>();
        set->DataType = QStringLiteral("FormSet");
        set->DataName = QStringLiteral("Far/Bar %1").arg(s);
        col->Add(set);
        auto item = std::make_shared<DataItem>();
        item->DataType = QStringLiteral("frmSet%1").arg(s);
        item->DataName = QStringLiteral("Lib");
        item->DataIndex = QStringLiteral("Form %1").arg(s);
        col->Add(item);
    }
    return col;
}

// A data-entry window with a menu bar of its own carrying the skeleton the
// builder shapes, with `sets` form-set menus.
class OwnMenuWindow : public QWidget {
public:
    explicit OwnMenuWindow(const QString& name, int sets = 8) {
        setObjectName(name);
        auto* bar = new QMenuBar(this);
        model = new MenuModel(bar, this);
        MenuEntry* file = model->addMenu(nullptr, QStringLiteral("mnuFile"), QStringLiteral("&File"));
        model->addCommand(file, QStringLiteral("mnuFileDevPrint"), QStringLiteral("DevPrint"));
        MenuEntry* format = model->addMenu(nullptr, QStringLiteral("mnuFormat"), QStringLiteral("&Format"));
        model->addCommand(format, QStringLiteral("mnuFormatBold"), QStringLiteral("&Bold"));
        MenuEntry* select = model->addMenu(nullptr, QStringLiteral("mnuSelectForm"), QStringLiteral("&Select Form"));
        MenuEntry* farBar = model->addMenu(select, QStringLiteral("mnuFarBar"), QStringLiteral("Far/Bar Forms"));
        model->addCommand(farBar, QStringLiteral("mnuSelectFarBarFront"), QStringLiteral("Front"));
        MenuEntry* farRes = model->addMenu(select, QStringLiteral("mnuFarRes"), QStringLiteral("FAR Residential Forms"));
        model->addCommand(farRes, QStringLiteral("mnuSelectFarResMain"), QStringLiteral("Main"));
        for (int n = 0; n < sets; ++n) {
            MenuEntry* set = model->addMenu(select, QStringLiteral("mnuFormSet%1").arg(n), QString(), false);
            model->addArray(set, QStringLiteral("mnuFormSet%1Form").arg(n), QString());
        }
        MenuEntry* tools = model->addMenu(nullptr, QStringLiteral("mnuTools"), QStringLiteral("&Tools"));
        model->addCommand(tools, QStringLiteral("mnuToolsStrikeout"), QStringLiteral("Strikeout"));
        model->addCommand(tools, QStringLiteral("mnuToolsGenerate"), QStringLiteral("&Generate or Edit Addendum"));
        model->addArray(tools, QStringLiteral("mnuToolsSubMenu"), QString(), false);
        MenuEntry* dev = model->addMenu(nullptr, QStringLiteral("mnuDevTools"), QStringLiteral("Dev tools"));
        model->addArray(dev, QStringLiteral("mnuDevToolsSubMenu"), QStringLiteral("-"));
    }
    MenuModel* model = nullptr;
};

// The multiple-document main window's stand-in: the whole skeleton, fifteen
// form sets.
class MainWindowStandIn : public OwnMenuWindow {
public:
    MainWindowStandIn() : OwnMenuWindow(QStringLiteral("frmMain"), 15) {
        setProperty("VbTypeName", QStringLiteral("MDIForm"));
    }
    MenuModel* menus() const { return model; }
};

// An own-menu window of a picture-fill form.
class PicFillWindow : public OwnMenuWindow {
    Q_OBJECT
    Q_PROPERTY(bool PicFillForm READ PicFillForm)
public:
    explicit PicFillWindow(bool picFill) : OwnMenuWindow(QStringLiteral("frmTestPF")), m_picFill(picFill) {}
    bool PicFillForm() const { return m_picFill; }

private:
    bool m_picFill;
};

// A data-entry form whose one field has the focus; its Validate handler
// refuses while `refuse` is set.
class FieldForm : public QWidget {
    Q_OBJECT
public:
    explicit FieldForm(bool refuseField) : refuse(refuseField) {
        setObjectName(QStringLiteral("frmField"));
        field = new QLineEdit(this);
        field->setObjectName(QStringLiteral("txtField"));
        show();
        QApplication::setActiveWindow(this);
        field->setFocus();
    }
    Q_INVOKABLE void txtField_Validate(bool& Cancel) {
        ++validations;
        Cancel = refuse;
    }
    bool refuse;
    int validations = 0;
    QLineEdit* field = nullptr;
};

}  // namespace brindle::test
