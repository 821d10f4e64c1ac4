#pragma once
// A hub and a folder tree of its own for each test of the information
// windows: the hub's fields these windows read are put back afterwards.
#include "host/hub/Edition.h"
#include "host/hub/Folders.h"
#include "host/hub/FormSubs.h"
#include "host/data/Inventory.h"
#include "host/shell/frmAbout.h"
#include "platform/core/FileUtil.h"
#include "platform/settings/PerUserSettings.h"
#include "support/TestEnv.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace brindle::test {

class InfowinTest : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        ASSERT_TRUE(tmp.isValid());
        FormSubs& h = hub();
        saved = {h.ProgDir(), h.ProgPath(), h.InstallSourceDir(), h.NetworkUserDir(), h.ModuleVersion(),
                 h.MainAppVersion(), h.MyAppTitle(), h.ShowFar(), h.FarBarFar(), h.TipStart(), SettlementEdition,
                 runFacts()};
        // A title of its own per test keeps stored settings apart.
        h.setMyAppTitle(QStringLiteral("Infowin %1").arg(++s_run));
        h.setProgDir(path(QStringLiteral("system")));
        h.setProgPath(path(QString()));
        QDir().mkpath(h.ProgDir());
        SetMyLocalInfo(nullptr);
    }
    void TearDown() override {
        FormSubs& h = hub();
        h.setProgDir(saved.progDir);
        h.setProgPath(saved.progPath);
        h.setInstallSourceDir(saved.source);
        h.setNetworkUserDir(saved.networkUser);
        h.setModuleVersion(saved.module);
        h.setMainAppVersion(saved.version);
        h.setMyAppTitle(saved.title);
        h.setShowFar(saved.showFar);
        h.setFarBarFar(saved.farBarFar);
        h.setTipStart(saved.tipStart);
        h.setFMainForm(nullptr);
        SettlementEdition = saved.settlement;
        runFacts() = saved.facts;
        SetMyLocalInfo(nullptr);
    }

    static FormSubs& hub() { return MyFormSubs(); }
    QString path(const QString& rel) const { return rel.isEmpty() ? tmp.path() : tmp.path() + u'/' + rel; }
    void writeFile(const QString& file, const QByteArray& bytes) const {
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly)) << file.toStdString();
        f.write(bytes);
    }
    QString setting(const QString& section, const QString& key) const {
        return GetSetting(hub().MyAppTitle(), section, key, QStringLiteral("<absent>"));
    }

    QTemporaryDir tmp;

private:
    struct Saved {
        QString progDir, progPath, source, networkUser, module, version, title;
        bool showFar = false, farBarFar = false, tipStart = true, settlement = true;
        RunFacts facts;
    } saved;
    static inline int s_run = 0;
};

}  // namespace brindle::test
