/*
 * Gives each loader test a temporary program folder, an emptied model and a DAT path, then turns
 * what a load leaves behind into strings to compare. A test writes the DAT file, often the valid
 * one with a few keys changed, calls load(), then reads the log entries and box titles. Model,
 * hooks and INI cache outlive a single test, so SetUp resets them and TearDown drops the hooks and
 * the cache.
 */
#include "loader_fixture.h"
#include "model/FactoryCodes.h"
#include <QFile>

namespace tlx::test {

void LoaderTest::SetUp() {
    ASSERT_TRUE(home.isValid());
    qputenv("TLX_HOME", home.path().toLocal8Bit());
    ClearIniCache();
    M = Model{};
    ClearAllSettings();
    // Set after the model is emptied, which would wipe it.
    M.FirmwarePrefix = QStringLiteral("52");
    dat = home.filePath(QStringLiteral("test.dat"));
    M.CurrentDatFile = dat;
    SetLoadFatalHook([] { ADD_FAILURE() << "the load ended the program"; });
    SetUnloadFormsHook({});
}

void LoaderTest::TearDown() {
    // Tests install hooks that capture their locals by reference; those locals are gone by now.
    SetLoadFatalHook({});
    SetUnloadFormsHook({});
    ClearIniCache();
}

QByteArray LoaderTest::dataFile(const QString& name) {
    QFile f(QStringLiteral(TLX_LOADER_DATA "/") + name);
    if (!f.open(QIODevice::ReadOnly)) {
        ADD_FAILURE() << "missing test file " << name.toStdString();
        return {};
    }
    return f.readAll();
}

void LoaderTest::writeDat(const QByteArray& bytes) {
    QFile f(dat);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes);
    // Closed before the cache is cleared, so the next read finds all bytes on disk.
    f.close();
    ClearIniCache();
}

void LoaderTest::writeValidDat(const std::vector<KeyValue>& overrides) {
    IniDocument doc = IniDocument::fromBytes(dataFile(QStringLiteral("valid.dat")));
    for (const auto& kv : overrides) doc.setValue(kv.section, kv.key, kv.value);
    writeDat(doc.toBytes());
}

int LoaderTest::load() { return FileLoad(); }

QString LoaderTest::logText() const {
    QFile f(home.filePath(QStringLiteral("error.log")));
    if (!f.open(QIODevice::ReadOnly)) return {};
    return FromWindows1252(f.readAll());
}

QStringList LoaderTest::entries() const {
    const QString sep = QStringLiteral("\r\n") + QString(42, u'*') + QStringLiteral("\r\n");
    QStringList parts = logText().split(sep);
    if (!parts.isEmpty()) parts.removeFirst();  // the header
    // The separator takes the line break before it, so only the last entry still ends in CR LF.
    for (QString& p : parts)
        if (p.endsWith(QLatin1String("\r\n"))) p.chop(2);
    return parts;
}

QStringList LoaderTest::titles() const {
    QStringList t;
    for (const auto& s : ui.messages()) t << s.title;
    return t;
}

QString Entry(const QString& line1, const QString& line2, const QString& line3) {
    return line1 + QStringLiteral("\r\n") + line2 + QStringLiteral("\r\n") + line3;
}

QString FormA(const QString& label, const QString& key, const QString& value, const QString& def) {
    return Entry(label + QStringLiteral(" not valid -- DAT item: ") + key, QStringLiteral("Value received is '") + value + u'\'',
                 QStringLiteral("Value has been defaulted to ") + def);
}

QString FormB(const QString& label, const QString& key, const QString& value, const QString& def) {
    return Entry(label + QStringLiteral(" not valid -- DAT item: ") + key, QStringLiteral("Value received was '") + value + u'\'',
                 QStringLiteral("Defaulted to ") + def);
}

} // namespace tlx::test
