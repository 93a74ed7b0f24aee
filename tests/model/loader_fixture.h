#pragma once
// A program folder and a DAT file in a temporary directory, a scripted user and a virtual clock.
#include "model/Ini.h"
#include "model/Loader.h"
#include "model/Model.h"
#include "ScriptedUi.h"
#include <QStringList>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <utility>
#include <vector>

namespace tlx::test {

// One key of a DAT file: section, key, value.
struct KeyValue {
    QString section, key, value;
};

class LoaderTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // The test files of the data folder.
    static QByteArray dataFile(const QString& name);
    // Writes the DAT file; overrides change keys of the valid file (or add them).
    void writeDat(const QByteArray& bytes);
    void writeValidDat(const std::vector<KeyValue>& overrides = {});
    int load();  // FileLoad on the DAT file

    QString logText() const;       // error.log as text
    QStringList entries() const;   // the log's entries, each its own lines joined by CR LF
    QStringList titles() const;    // titles of the message boxes shown, in order

    QTemporaryDir home;
    QString dat;
    ScriptedUi ui;
    FakeRuntime runtime;
};

// The entry forms, as the log writes them.
QString FormA(const QString& label, const QString& key, const QString& value, const QString& def);
QString FormB(const QString& label, const QString& key, const QString& value, const QString& def);
QString Entry(const QString& line1, const QString& line2, const QString& line3);

} // namespace tlx::test
