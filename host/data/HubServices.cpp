// Hub members that hand over to the record reader, the delimited helpers,
// the edition facts, the folders and the form inventory, so that form
// libraries and by-name callers reach them on the hub.
#include "host/data/Delimited.h"
#include "host/data/Edition.h"
#include "host/data/Folders.h"
#include "host/data/FormSubs.h"
#include "host/data/Inventory.h"
#include "host/data/RecordKeys.h"
#include "platform/core/VbError.h"

namespace brindle {
namespace {

Collection& collectionOrFail(const std::shared_ptr<Collection>& col) {
    if (!col) raiseVb(91);  // Object variable not set
    return *col;
}

}  // namespace

// ---- Record files ------------------------------------------------------------

void FormSubs::AddToCol(const QString& sFile, bool& Cancel, const std::shared_ptr<Collection>& MyDataCol,
                        bool NoErrorOnDupe, bool CameFromInForms, bool InformsCust) {
    records::AddToCol(*this, sFile, Cancel, collectionOrFail(MyDataCol), NoErrorOnDupe, CameFromInForms, InformsCust);
}

void FormSubs::OpenToCol(const QString& sFile, bool& Cancel, const std::shared_ptr<Collection>& MyDataCol) {
    records::OpenToCol(*this, sFile, Cancel, collectionOrFail(MyDataCol));
}

void FormSubs::AddFormDataFromTxtToCol(const QString& sFile, bool& Cancel, const std::shared_ptr<Collection>& MyDataCol) {
    records::AddFormDataFromTxtToCol(*this, sFile, Cancel, collectionOrFail(MyDataCol));
}

QString FormSubs::VersionLiteral() const { return ::brindle::VersionLiteral(); }

std::shared_ptr<Collection> FormSubs::FieldNamesCollection(const QString& AsDelimitedString) {
    return ::brindle::FieldNamesCollection(AsDelimitedString);
}

bool FormSubs::ItemExists(const std::shared_ptr<Collection>& MyCol, const QString& MyKey) {
    // Any failure but a missing key reaches the caller as error 5.
    if (!MyCol) raiseVb(vberr::InvalidProcedureCall);
    return ::brindle::ItemExists(*MyCol, MyKey);
}

QString FormSubs::ActiveFormName() const {
    const QWidget* form = pubActiveForm();
    return form ? form->objectName() : QString();
}

void FormSubs::CreateActiveFormUntitledFile() {
    // Writing a form's default file from its screen belongs to the default
    // files, which the program does not have yet: until then the developer's
    // recovery of a missing default file makes nothing and shows nothing.
}

// ---- Edition, folders and inventory ------------------------------------------

bool FormSubs::Brindle() const { return edition::Brindle(); }

bool FormSubs::UsingFarOrFarBar() const { return edition::UsingFarOrFarBar(); }

QString FormSubs::GetSettingsFolderAllUsers() { return edition::GetSettingsFolderAllUsers(); }

QString FormSubs::GetSettingsFilePath(const QString& FileName) { return modSettings::SettingsFilePath(FileName); }

void FormSubs::HudCheckForUpdate() { edition::HudCheckForUpdate(MyAppTitle(), ShowFar()); }

void FormSubs::CreateInForms() {
    FormInventory inventory = ::brindle::CreateInForms(*this, ProgDir(), SettlementEdition);
    setInForms(std::move(inventory.InForms));
    setAllForms(std::move(inventory.AllForms));
}

}  // namespace brindle
