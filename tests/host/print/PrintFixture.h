#pragma once
// A hub of its own with a temporary program data folder, for the hub's
// print members.
#include "tests/host/markup/MarkupDoubles.h"

#include "host/hub/FormSubs.h"
#include "platform/core/FileUtil.h"
#include "support/TestEnv.h"

#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace brindle::test {

class PrintMembersTest : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        ASSERT_TRUE(dir.isValid());
        hub.setProgDir(dir.path());
    }
    QString path(const QString& name) const { return QDir(dir.path()).filePath(name); }
    // The texts and the titles of the boxes shown, in order.
    static QStringList prompts() { return boxField(&UiCall::prompt); }
    static QStringList titles() { return boxField(&UiCall::title); }
    static QStringList boxField(QString UiCall::*field) {
        QStringList out;
        for (const UiCall& c : scriptedUi().boxes()) out << c.*field;
        return out;
    }

    QTemporaryDir dir;
    FormSubs hub;
};

}  // namespace brindle::test
