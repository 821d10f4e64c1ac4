// Hub members that hand over to the record reader, the delimited helpers,
// the edition facts, the folders and the form inventory, so that form
// libraries and by-name callers reach them on the hub.
#include "host/data/Delimited.h"
#include "host/hub/Edition.h"
#include "host/hub/Folders.h"
#include "host/hub/FormSubs.h"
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
    // Developer mode: the missing default file of the active form is written
    // from its screen, then read again by the record reader.
    if (QWidget* form = pubActiveForm()) CreateFormUntitledFile(form, QString());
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
