#pragma once
// clsStartUp, the start-up library's one public class. Each object lives for
// one call: the program makes it, fills in the nine texts, calls one method
// and drops it. What outlasts the object is the library state.
#include "startup/LibraryState.h"
#include "startup/StartUpApi.h"

#include <QObject>
#include <QWidget>

namespace brindle::startup {

class clsStartUp : public QObject, public StartUpApi {
    Q_OBJECT
    Q_INTERFACES(brindle::StartUpApi)
    Q_PROPERTY(QString MyCommandLine READ MyCommandLine)
    Q_PROPERTY(QString AppTitle READ AppTitle WRITE setAppTitle)
    Q_PROPERTY(QString IcoName READ IcoName WRITE setIcoName)
    Q_PROPERTY(QString UpdatesPageURL READ UpdatesPageURL WRITE setUpdatesPageURL)
    Q_PROPERTY(QString AssociationExtension READ AssociationExtension WRITE setAssociationExtension)
    Q_PROPERTY(QString ExistingSystemPath READ ExistingSystemPath WRITE setExistingSystemPath)
    Q_PROPERTY(QString CurrentVersionFileUrlPath READ CurrentVersionFileUrlPath WRITE setCurrentVersionFileUrlPath)
    Q_PROPERTY(QString CurrentVersionFileName READ CurrentVersionFileName WRITE setCurrentVersionFileName)
    Q_PROPERTY(QWidget* MyDlgUpdate READ MyDlgUpdate)
    Q_PROPERTY(QString AppExeName READ AppExeName WRITE setAppExeName)
    Q_PROPERTY(QString MyIconPath READ MyIconPath WRITE setMyIconPath)

public:
    explicit clsStartUp(QObject* parent = nullptr);
    ~clsStartUp() override;

    Q_INVOKABLE void SubMainStart(const QString& MyExe, const QString& MyExeCommandLine, const QString& MyMainAppPath,
                                  bool& EndMainApp, const QString& MyCurrentVersion) override;
    QString MyCommandLine() const override;

    QString AppTitle() const override { return m_p.AppTitle; }
    void setAppTitle(const QString& value) override { m_p.AppTitle = value; }
    QString IcoName() const override { return m_p.IcoName; }
    void setIcoName(const QString& value) override { m_p.IcoName = value; }
    QString UpdatesPageURL() const override { return m_p.UpdatesPageURL; }
    void setUpdatesPageURL(const QString& value) override { m_p.UpdatesPageURL = value; }
    QString AssociationExtension() const override { return m_p.AssociationExtension; }
    void setAssociationExtension(const QString& value) override { m_p.AssociationExtension = value; }
    QString ExistingSystemPath() const override { return m_p.ExistingSystemPath; }
    void setExistingSystemPath(const QString& value) override { m_p.ExistingSystemPath = value; }
    QString CurrentVersionFileUrlPath() const override { return m_p.CurrentVersionFileUrlPath; }
    void setCurrentVersionFileUrlPath(const QString& value) override { m_p.CurrentVersionFileUrlPath = value; }
    QString CurrentVersionFileName() const override { return m_p.CurrentVersionFileName; }
    void setCurrentVersionFileName(const QString& value) override { m_p.CurrentVersionFileName = value; }
    QString AppExeName() const override { return m_p.AppExeName; }
    void setAppExeName(const QString& value) override { m_p.AppExeName = value; }
    QString MyIconPath() const override { return m_p.MyIconPath; }
    void setMyIconPath(const QString& value) override { m_p.MyIconPath = value; }

    QWidget* MyDlgUpdate() override;
    Q_INVOKABLE void CheckForUpdateManually() override;
    Q_INVOKABLE void InitializeP() override;

private:
    StartUpProperties m_p;
};

}  // namespace brindle::startup
