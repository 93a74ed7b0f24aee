// A changes-only upload by radio, played into the PulseAudio null sink, recorded from its monitor
// and decoded by multimon-ng: the keys must be exactly the command framed by unlock and lock codes.
#include "ScriptedUi.h"
#include "SinkRecording.h"
#include "Simulator.h"
#include "link/Link.h"
#include "model/Ini.h"
#include "model/Loader.h"
#include "model/Model.h"
#include "tables/CodeTables.h"
#include "upload/Sequencer.h"
#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QThread>
#include <gtest/gtest.h>

using namespace tlx;

namespace {

inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

QString decodeDtmf(const QString& rawFile) {
    QProcess mm;
    mm.start("multimon-ng", {"-q", "-t", "raw", "-a", "DTMF", rawFile});
    if (!mm.waitForFinished(60000)) return "(multimon-ng did not finish)";
    QString keys;
    static const QRegularExpression line(QStringLiteral("^DTMF: (.)"), QRegularExpression::MultilineOption);
    auto it = line.globalMatch(QString::fromLatin1(mm.readAllStandardOutput()));
    while (it.hasNext()) keys += it.next().captured(1);
    return keys;
}

} // namespace

// The fixture loaded from disk, a PTT port on a simulator's pseudo-terminal, DTMF Mode.
class UploadByRadioTones : public ::testing::Test {
protected:
    void SetUp() override {
        sink = QString::fromLocal8Bit(qgetenv("TLX_PULSE_SINK"));
        if (sink.isEmpty()) GTEST_SKIP() << "needs the PulseAudio null sink (scripts/with-pulse.sh)";
        qputenv("TLX_HOME", home.path().toLocal8Bit());
        InitCodeTables();
        M = Model{};
        M.FirmwarePrefix = "52";
        dat = home.filePath("golden.dat");
        ASSERT_TRUE(QFile::copy(QStringLiteral(TLX_UPLOAD_DATA) + "/golden.dat", dat));
        QFile::setPermissions(dat, QFile::ReadOwner | QFile::WriteOwner);
    }
    void load() {
        M.CurrentDatFile = dat;
        ui.answer(Answer::No);
        ASSERT_EQ(FileLoad(), 0);
        ui.clear();
        // The PTT port: a pseudo-terminal of the simulator stands in for the radio's keying line.
        ASSERT_TRUE(ptt.ok());
        ptt.bind(2);
        M.ComPort = 0;
        M.DTMFComPort = 2;
        M.WhichSend = 1;
        M.InterdigitDelay = 60;
        M.TxTemp = 100;
    }
    // The keys heard on the sink while the changes-only upload runs, and its result.
    QString record(int expectedResult) {
        const QString raw = home.filePath("rec.raw");
        QProcess parec;
        parec.setStandardOutputFile(raw);
        parec.start("parec", {"-d", sink + ".monitor", "--rate=22050", "--channels=1", "--format=s16le", "--raw"});
        if (!parec.waitForStarted(5000)) return "(parec did not start)";
        if (!tlx::test::RecordMore(raw, 500)) return "(parec recorded nothing)";
        EXPECT_EQ(fSendUpdate(false), expectedResult);
        if (!tlx::test::RecordMore(raw, 500)) return "(parec stopped recording)";
        parec.terminate();
        parec.waitForFinished(5000);
        return decodeDtmf(raw);
    }
    QString sink, dat;
    QTemporaryDir home;
    tlx::test::ScriptedUi ui;
    tlx::test::Simulator ptt;
};

TEST_F(UploadByRadioTones, ChangesOnlyUploadFramedByUnlockAndLockCodes) {
    load();
    // One change in port 2: its unlock code, the command, the lock code; every other group
    // only locks, the controller part is unlocked under port 1 and locked at the end.
    M.TailCounter[2] = "9";
    M.TailCounterChanged[2] = true;
    const QString keys = record(0);
    EXPECT_FALSE(M.TailCounterChanged[2]);
    EXPECT_FALSE(MSComm2().isOpen());
    EXPECT_EQ(keys, QString("9D") + "2222D" + "*21129D" + "9D" + "9D" + "123D" + "9D");
}

// An autodial entry holding the terminator is not played: after port 1's unlock code of the
// controller part only the lock code follows, and nothing of "*2115" is heard.
TEST_F(UploadByRadioTones, AutodialHoldingTheTerminatorIsNotPlayed) {
    WriteSetting("Unlock", "Terminator", "#", dat);
    WriteSetting("Autopatch", "AutoDial(1)", "555#*90009999", dat);
    load();
    M.TailCounter[2] = "9";
    M.TailCounterChanged[2] = true;
    M.AutoDialChanged[1] = true;
    const QString keys = record(8);
    EXPECT_FALSE(M.TailCounterChanged[2]);
    EXPECT_TRUE(M.AutoDialChanged[1]);
    EXPECT_EQ(keys, QString("9#") + "2222#" + "*21129#" + "9#" + "9#" + "123#" + "9#");
    ASSERT_EQ(ui.messages().size(), 1);
    EXPECT_TRUE(ui.messages()[0].text.startsWith("Autodial 1 holds the terminator key #"));
}

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
