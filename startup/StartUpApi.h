#pragma once
// The start-up library's object (clsStartUp) as the program sees it. The
// program creates the object by its registered name from the plugin in its
// own folder and reaches it through this interface only; the library never
// calls the program back. It answers through EndMainApp and MyCommandLine.
//
// The nine texts are plain stored values that the caller fills in before a
// call; each call first copies them into the library (InitializeP), so what
// a call works with is fixed when it starts.
#include <QString>
#include <QtPlugin>

class QWidget;

namespace brindle {

// The name the program creates the object by (compared without letter case).
inline constexpr char kStartUpRegisteredName[] = "BrindleStartup.clsStartUp";

class StartUpApi {
public:
    virtual ~StartUpApi() = default;

    // The start of the program: the periodic update check when it is due,
    // the command line turned into the file to open, and the file
    // association registered again when the program's path or version
    // changed. Sets EndMainApp to True only when the user chose to end the
    // program and fetch an update; never sets it to False. Shows its own
    // errors and returns normally in every case.
    virtual void SubMainStart(const QString& MyExe, const QString& MyExeCommandLine, const QString& MyMainAppPath,
                              bool& EndMainApp, const QString& MyCurrentVersion) = 0;
    // The file to open, "\xA4" "Path=" and the library's own folder; "" before
    // any start, "Error" while a start runs.
    virtual QString MyCommandLine() const = 0;

    virtual QString AppTitle() const = 0;
    virtual void setAppTitle(const QString& value) = 0;
    virtual QString IcoName() const = 0;
    virtual void setIcoName(const QString& value) = 0;
    virtual QString UpdatesPageURL() const = 0;
    virtual void setUpdatesPageURL(const QString& value) = 0;
    virtual QString AssociationExtension() const = 0;
    virtual void setAssociationExtension(const QString& value) = 0;
    virtual QString ExistingSystemPath() const = 0;
    virtual void setExistingSystemPath(const QString& value) = 0;
    virtual QString CurrentVersionFileUrlPath() const = 0;
    virtual void setCurrentVersionFileUrlPath(const QString& value) = 0;
    virtual QString CurrentVersionFileName() const = 0;
    virtual void setCurrentVersionFileName(const QString& value) = 0;

    // The library's update dialog, made when there is none.
    virtual QWidget* MyDlgUpdate() = 0;
    // The update check on request: the dialog first, a box when a newer
    // version exists. Errors outside the check's own reporting reach the caller.
    virtual void CheckForUpdateManually() = 0;
    // Copies this object's nine texts into the library.
    virtual void InitializeP() = 0;

    virtual QString AppExeName() const = 0;
    virtual void setAppExeName(const QString& value) = 0;
    virtual QString MyIconPath() const = 0;
    virtual void setMyIconPath(const QString& value) = 0;
};

}  // namespace brindle

#define BrindleStartUpApi_iid "com.corvane.brindle.StartUp/1.0"
Q_DECLARE_INTERFACE(brindle::StartUpApi, BrindleStartUpApi_iid)
