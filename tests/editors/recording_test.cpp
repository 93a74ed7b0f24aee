// Recording a sound file into the controller's voice recorder from the Messages window, over the
// cable against the controller simulator (the exact lines, "G" and "S" around the playback, the
// refusals) and by radio through the PulseAudio null sink (the keys decoded by multimon-ng).
#include "SinkRecording.h"
#include "editors/MessageMacros.h"
#include "link/Link.h"
#include "link/RecordingSerialPort.h"
#include "link/Sound.h"
#include "shell/ShellHooks.h"
#include "ScriptedUi.h"
#include "SimClient.h"

#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QProcess>
#include <QPushButton>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>
#include <QtEndian>
#include <QtTest>
#include <cmath>
#include <functional>
#include <optional>

using namespace tlx;
using namespace tlx::editors;

namespace {

using Lines = std::vector<std::string>;

// A mono 16-bit WAV file of a soft sine tone.
void writeWav(const QString& path, int ms, int hz, int rate = 22050) {
    const int n = rate * ms / 1000;
    QByteArray data(n * 2, '\0');
    for (int i = 0; i < n; ++i)
        qToLittleEndian<int16_t>(int16_t(3000 * std::sin(2 * M_PI * hz * i / rate)), data.data() + 2 * i);
    QByteArray h;
    auto u32 = [&h](quint32 v) { char b[4]; qToLittleEndian(v, b); h.append(b, 4); };
    auto u16 = [&h](quint16 v) { char b[2]; qToLittleEndian(v, b); h.append(b, 2); };
    h += "RIFF"; u32(36 + data.size()); h += "WAVEfmt "; u32(16); u16(1); u16(1); u32(rate); u32(rate * 2);
    u16(2); u16(16); h += "data"; u32(data.size());
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(h + data);
}

bool pulseReachable() {
    if (qEnvironmentVariable("TLX_PULSE_SINK").isEmpty()) return false;
    for (const char* tool : {"pactl", "parec", "multimon-ng"})
        if (QStandardPaths::findExecutable(tool).isEmpty()) return false;
    QProcess info;
    info.start("pactl", {"info"});
    return info.waitForFinished(5000) && info.exitStatus() == QProcess::NormalExit && info.exitCode() == 0;
}

} // namespace

class RecordingTest : public QObject {
    Q_OBJECT
    QTemporaryDir home;
    std::unique_ptr<test::ScriptedUi> ui;
    std::unique_ptr<MessageMacros> w;

    void bindPorts(const QMap<int, QString>& ports) {
        QFile f(home.filePath("tlx.ini"));
        QVERIFY(f.open(QIODevice::WriteOnly));
        QByteArray text = "[Ports]\r\n";
        for (auto it = ports.begin(); it != ports.end(); ++it)
            text += "COM" + QByteArray::number(it.key()) + "=" + it.value().toLocal8Bit() + "\r\n";
        f.write(text);
    }
    void chooseFile(const QString& path) {
        ui->answerFile(path);
        w->GetFile();
        QCOMPARE(w->wavFile(), path);
    }
    void chooseTrack(int t) { w->trackList()->setCurrentIndex(t - 1); }
    void send() {
        ui->clear();
        w->findChild<QPushButton*>("SendToVQ450")->click();
    }
    static void cableAndRadioRows() {
        QTest::addColumn<bool>("radio");
        QTest::newRow("cable") << false;
        QTest::newRow("radio") << true;
    }
    // The link of a send by cable (the simulator on COM1) or by radio (a recording PTT port on
    // COM2, and virtual time: the simulator answers on the real clock).
    struct SendLink {
        std::unique_ptr<sim::SimProcess> sim;
        std::unique_ptr<RecordingSerialPort> ptt;
        std::optional<test::FakeRuntime> clock;
    };
    void prepare(SendLink& link, bool radio) {
        if (radio) {
            link.ptt = std::make_unique<RecordingSerialPort>();
            bindPorts({{2, "/dev/tlx-ptt"}});
            M.ComPort = 0;
            M.DTMFComPort = 2;
            link.clock.emplace();
        } else {
            link.sim = std::make_unique<sim::SimProcess>(Lines{});
            QVERIFY(link.sim->start());
            bindPorts({{1, QString::fromStdString(link.sim->devicePath())}});
        }
    }
    QString wav(const QString& name = "msg.wav", int ms = 300) {
        const QString path = home.filePath(name);
        writeWav(path, ms, 440);
        return path;
    }

private slots:
    void initTestCase() {
        QVERIFY(home.isValid());
        qputenv("TLX_HOME", home.path().toLocal8Bit());
    }
    void init() {
        M = Model{};
        for (int i = 1; i <= 40; ++i) M.MessageMacro[i] = "NONE STORED";
        M.ComPort = 1;
        M.SerialDelay = 0;
        M.InterdigitDelay = 40;
        M.WhichSend = 1;
        M.CurrentPortUnlock[1] = "123";
        M.Lock = "456";
        M.Terminator = "#";
        ui = std::make_unique<test::ScriptedUi>();
        w = std::make_unique<MessageMacros>();
    }
    void cleanup() {
        w.reset();
        ui.reset();
        CloseSerialPort();
    }

    void serialTrack15() {
        if (!pulseReachable()) QSKIP("no PulseAudio server reachable: run under scripts/with-pulse.sh");
        sim::SimProcess sim;
        QVERIFY2(sim.start(), sim.error().c_str());
        bindPorts({{1, QString::fromStdString(sim.devicePath())}});
        chooseTrack(15);
        chooseFile(wav());
        send();
        QVERIFY(sim.waitForTranscript(4));
        QCOMPARE(sim.transcript(), (Lines{"1*700215", "1*700115", "G", "S"}));
        QCOMPARE(ui->messages().size(), 1);
        QCOMPARE(ui->messages()[0].text, QString("Wav File Upload Complete."));
        QCOMPARE(ui->messages()[0].title, QString("TLX Programmer"));
        QCOMPARE(ui->messages()[0].icon, Icon::None);
        QVERIFY(!MSComm2().isOpen());
        QVERIFY(!M.CommError);
        QCOMPARE(M.LastCommand, QString("*700215\r"));
    }

    void serialFileThatCannotBePlayedStillStopsTheRecorder() {
        sim::SimProcess sim;
        QVERIFY2(sim.start(), sim.error().c_str());
        bindPorts({{1, QString::fromStdString(sim.devicePath())}});
        const QString bad = home.filePath("bad.wav");
        QFile f(bad);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("this is no sound file");
        f.close();
        chooseFile(bad);
        send();
        QVERIFY(sim.waitForTranscript(4));
        QCOMPARE(sim.transcript(), (Lines{"1*70021", "1*70011", "G", "S"}));
        QCOMPARE(ui->messages().size(), 1);
        QVERIFY(ui->messages()[0].text.startsWith("The Wav File could not be played"));
        QCOMPARE(ui->messages()[0].icon, Icon::Exclamation);
        QVERIFY(!MSComm2().isOpen());
    }

    void serialRefusalEndsTheSend() {
        sim::SimProcess sim({"--nack", "^1\\*7002"});
        QVERIFY2(sim.start(), sim.error().c_str());
        bindPorts({{1, QString::fromStdString(sim.devicePath())}});
        chooseTrack(3);
        chooseFile(wav());
        send();
        QVERIFY(sim.waitForTranscript(1));
        QVERIFY(!sim.waitForTranscript(2, 400));  // nothing after the refused line
        QCOMPARE(sim.transcript(), (Lines{"1*70023"}));
        QCOMPARE(ui->messages().size(), 1);
        QCOMPARE(ui->messages()[0].title, QString("VQ450 Communications Error"));
        QVERIFY(ui->messages()[0].text.contains("NACK"));
        QVERIFY(!MSComm2().isOpen());
        QVERIFY(!M.CommError);
    }

    void serialPortThatCannotOpen() {
        bindPorts({{1, home.filePath("no-such-device")}});
        chooseFile(wav());
        send();
        QCOMPARE(ui->messages().size(), 1);
        QCOMPARE(ui->messages()[0].title, QString("Serial Port Error"));
        QVERIFY(ui->messages()[0].text.startsWith("COM1 could not be opened"));
        QVERIFY(!MSComm2().isOpen());
    }

    void noFileSendsNothing() {
        sim::SimProcess sim;
        QVERIFY2(sim.start(), sim.error().c_str());
        bindPorts({{1, QString::fromStdString(sim.devicePath())}});
        send();
        QCOMPARE(ui->messages().size(), 1);
        QVERIFY(ui->messages()[0].text.startsWith("No Wav File has been chosen."));
        QVERIFY(!sim.waitForTranscript(1, 300));
        QVERIFY(!MSComm2().isOpen());
    }

    void dtmfPttPortThatCannotOpen() {
        RecordingSerialPort port;
        port.missing << "/dev/tlx-ptt";
        bindPorts({{2, "/dev/tlx-ptt"}});
        M.ComPort = 0;
        M.DTMFComPort = 2;
        chooseFile(wav());
        send();
        QCOMPARE(ui->messages().size(), 1);
        QCOMPARE(ui->messages()[0].title, QString("Com Port for PTT Port Error"));
        QVERIFY(!port.isOpen());
        QVERIFY(!M.CommError);
    }

    // The recorder's commands could not be played: the file is not played, no success is claimed,
    // the one box names the sound output, and the transmitter is released.
    void dtmfWithAFailingSoundOutput() {
        RecordingSerialPort port;
        bindPorts({{2, "/dev/tlx-ptt"}});
        M.ComPort = 0;
        M.DTMFComPort = 2;
        chooseFile(wav());
        test::FakeRuntime clock;
        CaptureSoundOutput sound;
        sound.fail = true;
        send();
        QCOMPARE(ui->messages().size(), 1);
        QCOMPARE(ui->messages()[0].title, QString("Sound Output Error"));
        QVERIFY(sound.streams.empty());
        QVERIFY(!port.isOpen());
    }

    // The whole send is one link operation, by cable and by radio: the file plays while the link
    // is held and the window's recording controls are off, and everything comes back afterwards.
    void sendHoldsTheLink_data() {
        cableAndRadioRows();
    }
    void sendHoldsTheLink() {
        QFETCH(bool, radio);
        SendLink link;
        prepare(link, radio);
        const auto& sim = link.sim;
        chooseFile(wav("msg.wav", 100));
        struct Capture : CaptureSoundOutput {
            std::function<void()> atBegin;
            bool begin(int rate, int channels) override {
                atBegin();
                return CaptureSoundOutput::begin(rate, channels);
            }
        } sound;
        std::vector<bool> held;
        QPushButton* sendButton = w->findChild<QPushButton*>("SendToVQ450");
        QPushButton* load = w->findChild<QPushButton*>("GetFile");
        sound.atBegin = [&] {
            held.push_back(LinkBusy::active() && !sendButton->isEnabled() && !load->isEnabled() &&
                           !w->trackList()->isEnabled());
        };
        send();
        QVERIFY(!sound.streams.empty());
        QCOMPARE(held, std::vector<bool>(sound.streams.size(), true));
        QCOMPARE(ui->messages().size(), 1);
        QCOMPARE(ui->messages()[0].text, QString("Wav File Upload Complete."));
        if (sim) {
            QVERIFY(sim->waitForTranscript(4));
            QCOMPARE(sim->transcript(), (Lines{"1*70021", "1*70011", "G", "S"}));
        }
        QVERIFY(!LinkBusy::active());
        QVERIFY(sendButton->isEnabled() && load->isEnabled() && w->trackList()->isEnabled());
    }

    // The recorder's commands go out, but the output cannot be opened for the sound file: a
    // sound failure, with the one sound box and no word of success; over the cable the recorder is
    // still stopped, by radio the transmitter is released and nothing is keyed after.
    void soundFileWhoseOutputCannotBeOpened_data() {
        cableAndRadioRows();
    }
    void soundFileWhoseOutputCannotBeOpened() {
        QFETCH(bool, radio);
        SendLink link;
        prepare(link, radio);
        chooseFile(wav("msg.wav", 100));  // 22050 Hz
        struct FileOutputFails : CaptureSoundOutput {
            bool begin(int rate, int channels) override {
                fail = rate != 8000;  // the rate of the tones
                return CaptureSoundOutput::begin(rate, channels);
            }
        } sound;
        send();
        QCOMPARE(ui->messages().size(), 1);
        QCOMPARE(ui->messages()[0].title, QString("Sound Output Error"));
        if (link.sim) {
            QVERIFY(link.sim->waitForTranscript(4));
            QCOMPARE(link.sim->transcript(), (Lines{"1*70021", "1*70011", "G", "S"}));
            QVERIFY(sound.streams.empty());
        } else {
            QCOMPARE(sound.streams.size(), size_t(3));  // port 1's unlock code and the two recorder commands
            QCOMPARE(link.ptt->events, (QStringList{"open /dev/tlx-ptt", "rts 0", "dtr 1", "dtr 0", "rts 0", "close"}));
        }
        QVERIFY(!MSComm2().isOpen());
    }

    void dtmfByRadio() {
        if (!pulseReachable()) QSKIP("no PulseAudio server reachable: run under scripts/with-pulse.sh");
        RecordingSerialPort port;
        bindPorts({{2, "/dev/tlx-ptt"}});
        M.ComPort = 0;
        M.DTMFComPort = 2;
        chooseTrack(15);
        chooseFile(wav("msg.wav", 400));

        QTemporaryDir dir;
        const QString keys = tlx::test::SinkKeys(dir.filePath("rec.raw"), [this] { send(); });
        // Port 1's unlock code and terminator, the two recorder commands ending in "D", then
        // (after the file) the lock code and terminator.
        QCOMPARE(keys, QString("123#*700215D*700115D456#"));

        QCOMPARE(ui->messages().size(), 1);
        QCOMPARE(ui->messages()[0].text, QString("Wav File Upload Complete."));
        // Keyed by DTR through the PTT port for the whole send, unkeyed at its end.
        QCOMPARE(port.events, (QStringList{"open /dev/tlx-ptt", "rts 0", "dtr 1", "dtr 0", "rts 0", "close"}));
        QVERIFY(!port.isOpen());
        QVERIFY(!M.CommError);
    }
};

QTEST_MAIN(RecordingTest)
#include "recording_test.moc"
