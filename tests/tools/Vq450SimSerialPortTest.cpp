// The simulator as the program's serial port sees it: Qt's QSerialPort on the pseudo-terminal.
#include "SimClient.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QSerialPort>

namespace {

// Collects until an LF is in, since a split answer arrives in several pieces. The five seconds
// start anew with each piece; after a timeout the caller gets what has come so far.
QByteArray readLine(QSerialPort& port)
{
    QByteArray got;
    while (!got.contains('\n') && port.waitForReadyRead(5000))
        got += port.readAll();
    return got;
}

} // namespace

TEST(SimWithQSerialPort, OpensAnswersAndReopens)
{
    // QCoreApplication keeps references to argc and argv, so they must outlive it.
    int argc = 1;
    char name[] = "test";
    char* argv[] = {name, nullptr};
    QCoreApplication app(argc, argv);

    tlx::sim::SimProcess sim({"--split", "--split-gap", "2"});
    ASSERT_TRUE(sim.start()) << sim.error();
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        QSerialPort port(QString::fromStdString(sim.devicePath()));
        port.setBaudRate(QSerialPort::Baud9600);
        port.setDataBits(QSerialPort::Data8);
        port.setParity(QSerialPort::NoParity);
        port.setStopBits(QSerialPort::OneStop);
        port.setFlowControl(QSerialPort::NoFlowControl);
        ASSERT_TRUE(port.open(QIODevice::ReadWrite)) << port.errorString().toStdString();
        // A pseudo-terminal has no modem lines; that does not make the port unusable.
        port.setDataTerminalReady(false);
        port.clearError();
        ASSERT_TRUE(port.isOpen());

        port.write("1*1001\r");
        // No event loop runs in this test, so the blocking waits have to move the bytes.
        ASSERT_TRUE(port.waitForBytesWritten(5000));
        EXPECT_EQ(readLine(port), QByteArray("+\r\n"));
        port.write("1GetVersion\r");
        EXPECT_EQ(readLine(port), QByteArray("528+\r\n"));
        port.close();
    }
    // Two lines in each of three rounds: one simulator served them all, and reopening neither lost
    // nor repeated a line.
    EXPECT_EQ(sim.transcript().size(), 6u);
    EXPECT_EQ(sim.stop(), 0);
}
