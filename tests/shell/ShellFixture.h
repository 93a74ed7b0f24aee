#pragma once
// What the main-window tests share: a fresh program folder per test, the scripted user interface,
// a cleared model, and DAT files on disk made by the program's own loader and writer.
#include "ScriptedUi.h"
#include "model/Ini.h"
#include "model/Model.h"
#include "model/Platform.h"
#include "model/DatWriter.h"
#include "model/Loader.h"
#include "shell/ShellHooks.h"
#include "shell/TLXMain.h"
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>
#include <memory>

namespace tlx::test {

struct ShellEnv {
    QTemporaryDir home;
    ScriptedUi ui;
    FakeRuntime runtime;

    ShellEnv() {
        qputenv("TLX_HOME", home.path().toLocal8Bit());
        M = Model{};
        for (auto c : {ShellCommand::Upload, ShellCommand::Download, ShellCommand::AccessCodes,
                       ShellCommand::TestPad, ShellCommand::ManualData})
            SetCommandHandler(c, nullptr);
    }

    QString path(const QString& name) const { return home.filePath(name); }
    QString iniPath() const { return home.filePath("tlx.ini"); }
    QString ini(const QString& key) const { return ReadSetting("Main", key, iniPath()); }

    QByteArray iniBytes() const {
        QFile f(iniPath());
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    void writeFile(const QString& file, const QByteArray& bytes) const {
        QFile f(file);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        f.close();
        ClearIniCache();  // written behind the program's back
    }

    // A DAT file as the program itself writes one: a file holding only its firmware version is
    // loaded (every value defaulted) and saved again, so loading it later logs nothing.
    QString makeDat(const QString& name, const QString& hangTime1 = "50") {
        const QString file = path(name);
        writeFile(file, "[Version]\r\nFirmwareVersion=528\r\n");
        const Model keep = M;
        const bool hadIni = QFile::exists(iniPath());
        const QByteArray ini = iniBytes();
        M.FirmwarePrefix = "52";
        M.CurrentDatFile = file;
        FileLoad();
        M.HangTime[1] = hangTime1;
        FileWrite();
        M = keep;
        // The loader records its file in tlx.ini; the tests start from their own tlx.ini.
        if (hadIni) writeFile(iniPath(), ini);
        else QFile::remove(iniPath());
        ui.clear();
        return file;
    }

    std::unique_ptr<TLXMain> makeMain() {
        auto w = std::make_unique<TLXMain>();
        w->endProgram = [] {};
        return w;
    }
};

inline int countKind(const QList<Shown>& shown, const QString& kind) {
    int n = 0;
    for (const auto& s : shown) n += s.kind == kind;
    return n;
}

} // namespace tlx::test
