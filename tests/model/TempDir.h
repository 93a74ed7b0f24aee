#pragma once
// A private folder for a test's files, removed afterwards; also the program folder (TLX_HOME).
#include "model/Ini.h"
#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace tlx::test {

class TempFolder {
public:
    TempFolder() { qputenv("TLX_HOME", dir_.path().toLocal8Bit()); ClearIniCache(); }
    ~TempFolder() {
        ClearIniCache();
        // Read-only files a test left behind must not stop the removal.
        for (const QString& f : QDir(dir_.path()).entryList(QDir::Files | QDir::Hidden))
            QFile::setPermissions(dir_.path() + "/" + f, QFile::ReadOwner | QFile::WriteOwner);
    }
    QString path(const QString& name) const { return dir_.path() + "/" + name; }

    static void write(const QString& file, const QByteArray& bytes) {
        QFile f(file);
        f.open(QIODevice::WriteOnly | QIODevice::Truncate);
        f.write(bytes);
    }
    static QByteArray read(const QString& file) {
        QFile f(file);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

private:
    QTemporaryDir dir_;
};

} // namespace tlx::test
