// Whole files against validation logs written out by hand: one file broken in every section, one
// missing every section. The logs are compared byte for byte.
#include "loader_fixture.h"
#include "model/LoadRules.h"
#include <QFile>

namespace tlx::test {
namespace {

// Each test writes a stored data file to the temporary DAT path, loads it, and then compares three
// results of that one load: the log, the titles of the boxes shown, and the settings left in M.
// The answers for the boxes are queued before load(), because the boxes come up while it runs. The
// checks on M cover what the log can't show, such as flags and defaults taken silently. Both tests
// end by asking SettingsFailingChecks() whether the replacements themselves pass.
class LoaderGolden : public LoaderTest {
protected:
    // The log names the loaded file by its path, and that path lies in a temporary directory that
    // differs from run to run, so the stored log carries a placeholder. The path goes in as
    // Windows-1252 bytes, because the comparison is in bytes and a letter outside ASCII would not
    // match in another encoding.
    QByteArray expectedLog(const char* name) {
        QByteArray log = dataFile(QString::fromLatin1(name));
        log.replace("@DAT@", ToWindows1252(dat));
        return log;
    }
    QByteArray actualLog() const {
        QFile f(home.filePath(QStringLiteral("error.log")));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    // The first line where two logs part, for a readable failure.
    static std::string firstDifference(const QByteArray& want, const QByteArray& got) {
        const QList<QByteArray> a = want.split('\n'), b = got.split('\n');
        for (qsizetype i = 0; i < std::max(a.size(), b.size()); ++i) {
            const QByteArray x = i < a.size() ? a[i] : QByteArray("<end>"), y = i < b.size() ? b[i] : QByteArray("<end>");
            if (x != y) return "line " + std::to_string(i + 1) + "\n want: " + x.toStdString() + "\n  got: " + y.toStdString();
        }
        return {};
    }
};

TEST_F(LoaderGolden, FileBrokenInEverySection) {
    writeDat(dataFile(QStringLiteral("broken.dat")));
    ui.answer(Answer::No);  // only the summary box asks
    ASSERT_EQ(load(), 0);
    const QByteArray want = expectedLog("broken.log"), got = actualLog();
    EXPECT_EQ(got, want) << firstDifference(want, got);
    EXPECT_EQ(titles(), QStringList({"INVALID UNLOCK CODE", "INVALID LOCK CODE", "INVALID TERMINATOR CODE", "DAT File Errors"}));
    EXPECT_TRUE(load::SettingsFailingChecks().isEmpty()) << load::SettingsFailingChecks().join(u' ').toStdString();
    EXPECT_TRUE(M.DTMFRegenChanged);
    EXPECT_TRUE(M.SpecialCodesTouched);
    EXPECT_FALSE(M.ShowUnlockAfterLoad);
    // A few values the entries do not show.
    EXPECT_EQ(M.InActivityMacro[1], "05");
    EXPECT_EQ(M.YaesuType, "0");
    EXPECT_EQ(M.FreqString[3], "0014652");
    EXPECT_EQ(M.FreqString[1], "1465202");
    EXPECT_EQ(M.DTMFSpeech, "00");
    EXPECT_EQ(M.DVRSeconds[1], "abc");
    EXPECT_TRUE(M.NewPortUnlock[1].isEmpty());
    EXPECT_TRUE(M.NewLock.isEmpty());
    EXPECT_TRUE(M.NewTerminator.isEmpty());
    EXPECT_FALSE(M.MeterAlarmEnabled[3]);
}

TEST_F(LoaderGolden, FileMissingEverySection) {
    writeDat(dataFile(QStringLiteral("missing.dat")));
    // The five Ok answers are for the boxes about the three unlock codes, the lock code and the
    // terminator; the No is for the summary box that comes last.
    ui.answer(Answer::Ok);
    ui.answer(Answer::Ok);
    ui.answer(Answer::Ok);
    ui.answer(Answer::Ok);
    ui.answer(Answer::Ok);
    ui.answer(Answer::No);
    M.DVRSeconds[5] = QStringLiteral("9");  // from an earlier file: a file without DVR keys empties it
    ASSERT_EQ(load(), 0);
    const QByteArray want = expectedLog("missing.log"), got = actualLog();
    EXPECT_EQ(got, want) << firstDifference(want, got);
    EXPECT_EQ(titles(), QStringList({"INVALID UNLOCK CODE", "INVALID UNLOCK CODE", "INVALID UNLOCK CODE", "INVALID LOCK CODE",
                                     "INVALID TERMINATOR CODE", "DAT File Errors"}));
    EXPECT_TRUE(load::SettingsFailingChecks().isEmpty()) << load::SettingsFailingChecks().join(u' ').toStdString();

    // Values that pass without an entry.
    EXPECT_EQ(M.AnswerCode, "8069");
    EXPECT_EQ(M.RingNumber, "2");
    EXPECT_EQ(M.APTimeOut, "120");
    EXPECT_EQ(M.PreProgramPrefix, "0");
    EXPECT_EQ(M.MacroSubset, "0190");
    EXPECT_EQ(M.DTMFMuteDigitSelect, "1");
    EXPECT_EQ(M.DTMFSpeech, "00");
    EXPECT_EQ(M.MeterMacro[10], "90");
    EXPECT_EQ(M.FreqString[10], "NONE");
    EXPECT_EQ(M.Macro[40], "NONE STORED");
    EXPECT_EQ(M.RxEnable[3], "1");
    EXPECT_EQ(M.COSClose[3], "0");
    EXPECT_EQ(M.DTMFDur, "1");
    EXPECT_EQ(M.DVRSeconds[5], "");
    EXPECT_TRUE(M.DTMFRegenChanged);
    EXPECT_TRUE(M.SpecialCodesTouched);
    for (int a = 1; a <= 10; ++a) EXPECT_FALSE(M.MeterAlarmEnabled[a]);
}

} // namespace
} // namespace tlx::test
