/*
 * Builds the form inventory by reading list files from the program folder into one collection,
 * then takes the local information and a second list of FormData entries from it. The reading
 * order matters: outside the settlement edition the customer records go in first, and their count
 * later locates the first main record. The local information lives in one process-wide slot, which
 * CreateInForms fills and MyLocalInfo hands out. A VbError that reaches CreateInForms ends the
 * build at the current step, shows a box and returns what was gathered with Failed set.
 */
#include "host/data/Inventory.h"
#include "host/data/InventoryRecordTypes.h"

#include "platform/core/FileUtil.h"
#include "platform/core/VbError.h"
#include "platform/ui/UiServices.h"

namespace brindle {

namespace {

// Returned by reference so that SetMyLocalInfo can replace the pointer itself. Being local to the
// function, the slot exists from the first call, whatever the order of static initialisation.
std::shared_ptr<clsLocalInfo>& localInfoSlot() {
    static std::shared_ptr<clsLocalInfo> info;
    return info;
}

// The steps "[create informs]" names.
namespace invstep {
// These values are handed to errorTail for the error box. They do not run in numeric order: 31 to
// 35 are used before 4, and the settlement branch goes from 2 straight to 4.
constexpr int NewCollections = 1;
constexpr int SettlementList = 2;
constexpr int CustomerList = 31;
constexpr int CustomerTestForm = 32;
constexpr int CustomerCount = 33;
constexpr int MainList = 34;
constexpr int FurtherLists = 35;
constexpr int TestForm = 4;
constexpr int MainLocalInfo = 51;
constexpr int CustomerLocalInfo = 52;
constexpr int AllForms = 6;
}  // namespace invstep

// Outside developer mode the developer's test form is not offered.
void dropDeveloperTestForm(RecordReadContext& ctx, Collection& inForms) {
    const QString key = QLatin1String(DeveloperTestFormKey);
    if (ctx.IsExe() && inForms.Contains(key)) inForms.Remove(key);
}

// The first object of a local-information text, or nullptr when it gives none.
std::shared_ptr<clsLocalInfo> parseLocalInfo(const QString& text) {
    clsCollectionSaveRestore restore;
    clsCreateclsLocalInfo factory;
    CollectionPtr objects =
        restore.AsDelimitedToCollection(text, factory, delimited::LocalRecordEnd(), delimited::NestedFieldEnd());
    // Collection positions count from 1. An object of another type also ends as nullptr, through
    // the cast, so callers have one case to test.
    if (!objects || objects->IsEmpty()) return nullptr;
    return std::dynamic_pointer_cast<clsLocalInfo>(objects->At(1).qobject());
}

// index1 counts from 1. An item that is not a DataItem raises a type mismatch, so callers can use
// the result without a null test.
std::shared_ptr<DataItem> itemAt(const Collection& col, int index1) {
    std::shared_ptr<DataItem> item = col.At(index1).as<DataItem>();
    if (!item) raiseVb(vberr::TypeMismatch);
    return item;
}

}  // namespace

// ---------------------------------------------------------------------------
CollectionPtr clsLocalInfo::GetMemberNames() {
    // The box reports this as the line: 0 while the collection is being made, 1 while names are
    // added. After a failure the caller gets nullptr, not a partial list.
    int step = 0;
    try {
        auto names = std::make_shared<Collection>();
        step = 1;
        for (const char* name : {"AppTitle", "StartUpFormName", "StartUpFormNameFARBAR", "CopyrightNotice",
                                 "VersionFileName", "UserLogoXpos", "UserLogoYpos", "ProgramID"}) {
            const QString n = QLatin1String(name);
            names->Add(n, n);
        }
        return names;
    } catch (const VbError& e) {
        MsgBox(QStringLiteral("Error GMN\r\n\r\n%1 Number: %2 Line: %3").arg(e.description()).arg(e.number()).arg(step),
               vbExclamation, QStringLiteral("Error GMN"));
        return nullptr;
    }
}

std::shared_ptr<QObject> clsCreateclsLocalInfo::GetNewObject() { return std::make_shared<clsLocalInfo>(); }

// Makes a blank object when the slot is empty, so callers need no null test. A pointer kept from
// an earlier call goes on naming the old object once SetMyLocalInfo has replaced it.
std::shared_ptr<clsLocalInfo> MyLocalInfo() {
    if (!localInfoSlot()) localInfoSlot() = std::make_shared<clsLocalInfo>();
    return localInfoSlot();
}

void SetMyLocalInfo(std::shared_ptr<clsLocalInfo> info) { localInfoSlot() = std::move(info); }

// ---------------------------------------------------------------------------
FormInventory CreateInForms(RecordReadContext& ctx, const QString& progDir, bool settlementEdition) {
    FormInventory inventory;
    int step = invstep::NewCollections;
    try {
        // A reference into the result, so records read before a failure are still returned.
        Collection& inForms = *inventory.InForms;
        // A list's Cancel is not looked at: a list that fails does not stop the next.
        bool cancel = false;
        const auto listPath = [&](const char* name) {
            return files::findCaseInsensitive(progDir, QLatin1String(name));
        };

        if (settlementEdition) {
            step = invstep::SettlementList;
            records::AddToCol(ctx, listPath("informs.hud.txt"), cancel, inForms);
        } else {
            step = invstep::CustomerList;
            // The customer list is optional: missing or unreadable, it is
            // passed over without a word. It is handed to the reader under its
            // canonical name, which keeps the reader's own failures silent
            // whatever the spelling on disk.
            const QString customerPath = listPath("informs.cst");
            if (files::isFile(customerPath)) {
                QByteArray bytes;
                bool readable = true;
                try {
                    bytes = files::readAll(customerPath);
                } catch (const VbError&) {
                    // Only a failure to read the bytes is swallowed here; a VbError raised while
                    // the records are added still reaches the outer handler.
                    readable = false;
                }
                if (readable) {
                    RecordReadOptions options;
                    options.CameFromInForms = true;
                    options.InformsCust = true;
                    records::AddToColFromBytes(ctx, bytes, progDir + QStringLiteral("/informs.cst"), cancel, inForms,
                                               options);
                }
            }
            step = invstep::CustomerTestForm;
            // This must come before the count: a record removed later from among the customer's
            // would leave CustomerRecords one too high and make the main lookup miss its record.
            dropDeveloperTestForm(ctx, inForms);
            step = invstep::CustomerCount;
            inventory.CustomerRecords = inForms.Count();
            step = invstep::MainList;
            records::AddToCol(ctx, listPath("informs.txt"), cancel, inForms, false, true, false);
            step = invstep::FurtherLists;
            for (const char* further : {"informso.txt", "informs.zt1"}) {
                // These lists are optional and are tested first, whereas informs.txt goes to the
                // reader even when it is absent.
                const QString path = listPath(further);
                if (files::isFile(path)) records::AddToCol(ctx, path, cancel, inForms, false, true, false);
            }
        }

        step = invstep::TestForm;
        // The lists read since the first drop may have brought the test form in again. For the
        // settlement edition this is the only drop.
        dropDeveloperTestForm(ctx, inForms);

        // The settlement edition leaves the local information slot as it was.
        if (!settlementEdition) {
            step = invstep::MainLocalInfo;
            bool mainHasLocalInfo = false;
            // With 3 customer records the first main record is at position 4; with none it is at
            // 1.
            const std::shared_ptr<DataItem> mainFirst = itemAt(inForms, inventory.CustomerRecords + 1);
            if (!mainFirst->DataIndex.isEmpty()) {
                std::shared_ptr<clsLocalInfo> info = parseLocalInfo(mainFirst->DataIndex);
                // A main text that yields no object ends the build, while a customer text that
                // yields none is passed over below.
                if (!info) raiseVb(91);   // the text gave no object
                SetMyLocalInfo(info);
                mainHasLocalInfo = true;
            }
            step = invstep::CustomerLocalInfo;
            if (inventory.CustomerRecords >= 1) {
                const std::shared_ptr<DataItem> customerFirst = itemAt(inForms, 1);
                if (!customerFirst->DataIndex.isEmpty()) {
                    if (std::shared_ptr<clsLocalInfo> customer = parseLocalInfo(customerFirst->DataIndex)) {
                        // The flag is needed because MyLocalInfo always gives an object, perhaps a
                        // blank one or one from an earlier build. With main information present,
                        // only the customer's non-empty start-up names override it; without it,
                        // the customer's object is taken whole.
                        if (mainHasLocalInfo) {
                            // The customer's start-up forms stand where it names them.
                            if (!customer->StartUpFormName().isEmpty())
                                MyLocalInfo()->setStartUpFormName(customer->StartUpFormName());
                            if (!customer->StartUpFormNameFARBAR().isEmpty())
                                MyLocalInfo()->setStartUpFormNameFARBAR(customer->StartUpFormNameFARBAR());
                        } else {
                            SetMyLocalInfo(customer);
                        }
                    }
                }
            }
        }

        step = invstep::AllForms;
        for (const Collection::Entry& entry : inForms) {
            const std::shared_ptr<DataItem> item = entry.item.as<DataItem>();
            // Items of other types are skipped, so a position in AllForms need not match the same
            // position in InForms.
            if (!item) continue;
            auto form = std::make_shared<FormData>();
            form->Name = item->DataType;
            form->UserFormName = item->DataIndex;
            form->DllName = item->DataName;
            inventory.AllForms->Add(form);
        }
    } catch (const VbError& e) {
        inventory.Failed = true;
        MsgBox(QStringLiteral("There was a system error [create informs]. Try again. If that does not work then "
                              "please reinstall this software.\r\n") +
                   errorTail(e, step),
               vbExclamation, QStringLiteral("Error"));
    }
    return inventory;
}

// Gives the names in collection order and keeps duplicates. The tests ignore case, so "Guide.PDF"
// is left out just as "guide.pdf" is.
QStringList InventoryFormNames(const Collection& inForms) {
    QStringList names;
    for (const Collection::Entry& e : inForms) {
        const auto record = e.item.as<DataItem>();
        if (!record) continue;
        const QString& name = record->DataType;
        if (name.isEmpty() || name.compare(QLatin1String(menus::FormSetRecordType), Qt::CaseInsensitive) == 0 ||
            name.compare(QLatin1String(menus::CategoryRecordType), Qt::CaseInsensitive) == 0 ||
            name.endsWith(QLatin1String(".pdf"), Qt::CaseInsensitive))
            continue;
        names << name;
    }
    return names;
}

}  // namespace brindle

#include "moc_Inventory.cpp"
