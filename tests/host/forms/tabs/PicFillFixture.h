#pragma once
// A hub of its own with a temporary program folder, for tests of the sample
// picture-fill form: its page pictures (and defaults) copied in as the
// program ships them, and the boxes the hub showed.
#include "host/hub/FormSubs.h"
#include "support/TestEnv.h"

#include <QFile>
#include <QStringList>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>

namespace brindle::test {

class PicFillSampleTest : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        ASSERT_TRUE(dir.isValid());
        hub = std::make_unique<FormSubs>();
        hub->setProgDir(dir.path());
        hub->setMyAppTitle(QStringLiteral("PicFillSampleTest"));
    }
    void copyPictures() {
        for (const char* page : {"frmSamplePF0.svg", "frmSamplePF1.svg", "frmSamplePF2.svg"})
            ASSERT_TRUE(QFile::copy(QStringLiteral(SAMPLE_FORMS_DIR "/") + QLatin1String(page),
                                    dir.filePath(QLatin1String(page))));
    }
    // The sample's default file, which its load reads.
    void copyDefaults() {
        ASSERT_TRUE(QFile::copy(QStringLiteral(SAMPLE_FORMS_DIR "/frmSamplePF.unt"),
                                dir.filePath(QStringLiteral("frmSamplePF.unt"))));
    }
    static QStringList prompts() {
        QStringList out;
        for (const UiCall& c : scriptedUi().boxes()) out << c.prompt;
        return out;
    }

    QTemporaryDir dir;
    std::unique_ptr<FormSubs> hub;
};

}  // namespace brindle::test
