#pragma once
// The form inventory: which forms the program offers, the library of each
// and the name the user sees, read once at start from the lists of the
// program data folder; and the local information of a contracts-edition
// installation (title, start-up forms, notice, version file, program code)
// carried by the first record of its lists.
//
//   settlement edition: "informs.hud.txt", an ordinary record file
//   contracts edition:  "informs.cst" (customer list, optional, silent when
//                       missing or faulty; may withdraw forms with
//                       "REMOVE_FORM"), "informs.txt", then "informso.txt"
//                       and "informs.zt1" when present
//
// List names are looked up in the program data folder without regard to
// letter case.
#include "host/data/Delimited.h"
#include "host/data/RecordFile.h"
#include "platform/core/Collection.h"

#include <QObject>
#include <QString>
#include <QStringList>
#include <memory>

namespace brindle {

// The local information of an installation: eight texts, in this order.
class clsLocalInfo : public QObject, public DelimitedRecord {
    Q_OBJECT
    Q_PROPERTY(QString AppTitle READ AppTitle WRITE setAppTitle)
    Q_PROPERTY(QString StartUpFormName READ StartUpFormName WRITE setStartUpFormName)
    Q_PROPERTY(QString StartUpFormNameFARBAR READ StartUpFormNameFARBAR WRITE setStartUpFormNameFARBAR)
    Q_PROPERTY(QString CopyrightNotice READ CopyrightNotice WRITE setCopyrightNotice)
    Q_PROPERTY(QString VersionFileName READ VersionFileName WRITE setVersionFileName)
    Q_PROPERTY(QString UserLogoXpos READ UserLogoXpos WRITE setUserLogoXpos)
    Q_PROPERTY(QString UserLogoYpos READ UserLogoYpos WRITE setUserLogoYpos)
    Q_PROPERTY(QString ProgramID READ ProgramID WRITE setProgramID)
public:
    explicit clsLocalInfo(QObject* parent = nullptr) : QObject(parent) {}

    // The application title; when not empty it replaces the edition's title.
    QString AppTitle() const { return m_appTitle; }
    void setAppTitle(const QString& v) { m_appTitle = v; }
    // The contracts edition's start-up form.
    QString StartUpFormName() const { return m_startUpFormName; }
    void setStartUpFormName(const QString& v) { m_startUpFormName = v; }
    // The start-up form while the FAR residential forms are not offered.
    QString StartUpFormNameFARBAR() const { return m_startUpFormNameFARBAR; }
    void setStartUpFormNameFARBAR(const QString& v) { m_startUpFormNameFARBAR = v; }
    // The notice the About box shows for the contract forms.
    QString CopyrightNotice() const { return m_copyrightNotice; }
    void setCopyrightNotice(const QString& v) { m_copyrightNotice = v; }
    // The name of the update site's version file.
    QString VersionFileName() const { return m_versionFileName; }
    void setVersionFileName(const QString& v) { m_versionFileName = v; }
    // Horizontal position of the user's logo on printed picture-fill forms.
    QString UserLogoXpos() const { return m_userLogoXpos; }
    void setUserLogoXpos(const QString& v) { m_userLogoXpos = v; }
    // Kept for the stored texts; nothing uses it.
    QString UserLogoYpos() const { return m_userLogoYpos; }
    void setUserLogoYpos(const QString& v) { m_userLogoYpos = v; }
    // The program code; when not empty it replaces the edition's code.
    QString ProgramID() const { return m_programID; }
    void setProgramID(const QString& v) { m_programID = v; }

    // The eight property names in order, each keyed by itself. On a failure
    // the "Error GMN" box and nullptr.
    CollectionPtr GetMemberNames() override;

private:
    QString m_appTitle;
    QString m_startUpFormName;
    QString m_startUpFormNameFARBAR;
    QString m_copyrightNotice;
    QString m_versionFileName;
    QString m_userLogoXpos;
    QString m_userLogoYpos;
    QString m_programID;
};

// The factory of clsLocalInfo objects.
class clsCreateclsLocalInfo : public DelimitedRecordFactory {
public:
    std::shared_ptr<QObject> GetNewObject() override;
};

// The program-wide local information. Reads as an empty object (all eight
// texts empty) until the inventory sets it.
std::shared_ptr<clsLocalInfo> MyLocalInfo();
// Replaces it; nullptr goes back to "not set" (the next use makes an empty one).
void SetMyLocalInfo(std::shared_ptr<clsLocalInfo> info);

// The entry key of the developer test form "frmTestPF" of the library
// "FarResPF", kept out of the inventory outside developer mode.
inline constexpr char DeveloperTestFormKey[] = "frmTestPFFarResPFfrmTestPF";

// What CreateInForms builds.
struct FormInventory {
    // Every kept record of the lists, in reading order, under its entry key.
    CollectionPtr InForms = std::make_shared<Collection>();
    // One FormData per InForms record, same order, no keys: Name = DataType,
    // UserFormName = DataIndex, DllName = DataName.
    CollectionPtr AllForms = std::make_shared<Collection>();
    // How many records the customer list gave (0 in the settlement edition).
    int CustomerRecords = 0;
    // A failure outside the list reader was reported ("[create informs]").
    bool Failed = false;
};

// Reads the inventory of the edition from progDir (settlementEdition: the
// program-wide SettlementEdition) and, in the contracts edition, sets
// MyLocalInfo. Developer mode (the test form stays) is ctx.IsExe() False. Failures of one list are the
// reader's (a missing or faulty customer list is silent); any other failure
// shows "[create informs]" with its step, keeps in InForms what was read and
// leaves AllForms empty when it came before AllForms was built. Never throws.
FormInventory CreateInForms(RecordReadContext& ctx, const QString& progDir, bool settlementEdition);

// The names of the forms among the inventory records (DataItem), in
// inventory order: every record but the form-set and sub-menu headings and
// the shipped PDF documents.
QStringList InventoryFormNames(const Collection& inForms);

}  // namespace brindle
