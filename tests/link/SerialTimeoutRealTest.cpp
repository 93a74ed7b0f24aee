// The one real-time run of the reply time-out: a silent controller, the real clock.
#include "LinkTestSupport.h"
#include "PtyResponder.h"
#include <QElapsedTimer>

using namespace tlx;
using namespace tlx::test;

TEST_F(LinkTest, SilentControllerTimesOutAfterAboutNineSeconds) {
    PtyResponder pty([](const QByteArray&) { return PtyReply{}; });
    bindPorts({{1, pty.devicePath()}});
    OpenSerialPort();
    ASSERT_FALSE(M.PortError);
    SendStr("1*20011\r");
    QElapsedTimer real;
    real.start();
    CheckInput("1*20011");
    const qint64 ms = real.elapsed();
    EXPECT_TRUE(M.CommError);
    // Never early. A loaded machine can wake the wait late, so the late side allows up to three
    // seconds: still short of a fourth three-second period. The exact count of ticks is checked
    // on a virtual clock (SerialLinkTest).
    EXPECT_GE(ms, 9000);
    EXPECT_LT(ms, 12000);
    ASSERT_EQ(ui.messages().size(), 1);
    EXPECT_TRUE(ui.messages().first().text.startsWith(
        "TLX did not receive a valid response from the VQ450 after sending it a command string\r\n"));
}
