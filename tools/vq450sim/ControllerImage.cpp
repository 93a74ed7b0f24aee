// The memory of a controller in plain working order: what the simulator serves unless told
// otherwise. Every field holds a value the program accepts as it stands, so a download of it
// loads without a single correction. Byte numbers are the controller's memory addresses.
#include "Options.h"

#include <initializer_list>
#include <string>

namespace vq450sim {

namespace {

class Memory {
public:
    explicit Memory(std::vector<uint8_t>& bytes) : b_(bytes) {}
    // The values from byte `at` on.
    void put(int at, std::initializer_list<int> values) {
        for (int v : values) b_.at(static_cast<size_t>(at++)) = static_cast<uint8_t>(v);
    }
    // `count` fields of `width` bytes from `at`, each starting with the values.
    void each(int at, int count, int width, std::initializer_list<int> values) {
        for (int i = 0; i < count; ++i) put(at + i * width, values);
    }
    // A 16-bit value, low byte first.
    void word(int at, int value) { put(at, {value & 0xFF, value >> 8}); }
    void words(int at, int count, int value) {
        for (int i = 0; i < count; ++i) word(at + 2 * i, value);
    }
    // DTMF keys two to a byte, the first in the low half: 1 to 9 as themselves, 0 as 10.
    void keys(int at, const std::string& digits) {
        for (size_t i = 0; i < digits.size(); i += 2) {
            const auto nibble = [](char c) { return c == '0' ? 10 : c - '0'; };
            const int low = nibble(digits[i]);
            const int high = i + 1 < digits.size() ? nibble(digits[i + 1]) : 0;
            put(at++, {low | high << 4});
        }
    }
    // Characters, then the 0 that ends them.
    void text(int at, const char* s) {
        for (; *s; ++s) b_.at(static_cast<size_t>(at++)) = static_cast<uint8_t>(*s);
        b_.at(static_cast<size_t>(at)) = 0;
    }

private:
    std::vector<uint8_t>& b_;
};

} // namespace

std::vector<uint8_t> controllerImage()
{
    std::vector<uint8_t> image(ImageSize, 0);
    Memory m(image);
    // Per port settings come in runs of three, port 1 first.
    m.put(4, {'8', '5', 0});                 // pad test prefix "85"
    m.put(10, {81, 82, 83});                 // general timer macros
    m.put(15, {1});                          // say the hour
    m.put(16, {41, 41, 41});                 // hang time
    m.put(19, {10, 10, 10});                 // initial ID time
    m.put(22, {5, 5, 5});                    // pending ID time
    m.put(25, {1, 1, 1});                    // transmitters on
    m.put(28, {0, 0, 0});                    // DTMF cover tone off
    m.each(31, 3, 2, {7, 0});                // DTMF time
    m.put(37, {0, 0, 0});                    // kerchunk filter off
    m.words(40, 3, 1000);                    // kerchunk time
    m.put(47, {0, 0, 0});                    // CTCSS on ID
    m.put(50, {1, 1, 1});                    // CTCSS on courtesy tone
    m.put(56, {0});                          // link time-out
    m.word(57, 1000);                        // transmit delay
    m.put(59, {1, 1, 1});                    // PL encode polarity
    m.text(62, "0190");                      // macro subset
    m.put(73, {1, 1, 1});                    // DTMF enabled
    m.put(76, {0, 0, 0});                    // DTMF needs no PL
    m.text(79, "16073");                     // port unlock codes
    m.text(88, "26073");
    m.text(97, "36073");
    m.put(106, {1, 1, 1});                   // speech ID override
    m.words(109, 3, 500);                    // CW tones
    m.words(115, 3, 700);
    m.put(121, {16, 16, 16});                // CW speed
    m.put(124, {5, 5, 5});                   // CW ID 1 "V Q 4 5 0"
    m.put(127, {2, 2, 2});                   // CW ID 2 "D E"
    m.put(130, {4, 4, 4});                   // voice ID 1 "V Q FOUR FIFTY"
    m.put(133, {4, 4, 4});                   // voice ID 2 "HELLO THIS IS REPEATER"
    m.put(136, {2, 2, 2});                   // voice ID 3 "GOOD MORNING"
    m.put(139, {0, 0, 0});                   // PL access
    m.put(142, {1, 1, 1});                   // monitor mix
    m.words(145, 3, 50);                     // aux time
    m.put(151, {20, 20, 20});                // inactivity time
    m.put(157, {1, 1, 1});                   // speech override
    m.put(160, {50, 50, 50});                // CTCSS time
    m.put(163, {1, 1, 1});                   // full duplex
    m.words(166, 3, 180);                    // time-out
    m.put(172, {1, 1, 1});                   // DTMF mute
    m.put(175, {1, 1, 1, 1, 1});             // alarms
    m.put(180, {11, 12, 13, 14, 15});        // alarm low macros
    m.put(185, {86, 87, 88, 89, 90});        // alarm high macros
    m.word(190, 500);                        // reference voltage
    m.words(192, 8, 224);                    // meters: volts
    m.words(240, 8, 100);                    // real high
    m.words(256, 8, 1000);                   // meter high

    // Identifiers: CW characters and vocabulary words by their codes.
    m.each(362, 3, 15, {83, 71, 4, 5, 0});   // V Q 4 5 0
    m.each(407, 3, 15, {31, 32});            // D E
    m.each(452, 3, 22, {51, 46, 4, 23});     // V Q FOUR FIFTY
    m.each(518, 3, 22, {124, 208, 132, 190}); // HELLO THIS IS REPEATER
    m.each(584, 3, 22, {122, 157});          // GOOD MORNING
    // Scheduler setpoints: Mondays at 01:02, macro 1.
    m.each(650, 20, 1, {1});
    m.each(670, 20, 1, {1});
    m.each(690, 20, 1, {2});
    m.each(710, 20, 1, {1});
    // Courtesy tones: tones 1 to 8, delays 1 to 4, durations 1 to 4; each a block of 30 words,
    // port by port, ten tones a port.
    const int tones[4] = {501, 601, 701, 801};
    for (int k = 0; k < 16; ++k) {
        const int value = k < 4 ? tones[k] : k < 8 ? 0 : k < 12 ? 250 : 100;
        m.words(750 + 60 * k, 30, value);
    }
    m.put(1710, {3, 2, 1});                  // radio type, Yaesu type, fan time
    m.text(1713, "12345");                   // command prefix
    m.put(1720, {1, 1, 100, 100});           // 24-hour clock, fan select, DTMF duration, delay
    m.put(1724, {'1', '2', 'A', '*', 255});  // DTMF memory 1 (no "#": the terminator); the others empty
    m.each(1735, 19, 11, {255});
    m.each(1944, 64, 1, {3});                // voice recorder
    m.each(2008, 20, 1, {1});
    m.words(2028, 20, 1);
    m.put(2068, {1, 1});                     // control port, terminator speech
    m.each(2070, 10, 1, {2});                // remote-base radio modes
    m.words(2080, 3, 7);                     // inactivity macros
    m.put(2086, {123, 1});                   // autopatch on all ports, muted
    m.words(2088, 3, 1);                     // general timers

    // Message macros, macros and their codes: the first of each stored, the others empty.
    m.put(2099, {122, 157});                 // GOOD MORNING
    m.put(2499, {0, 1, 11, 0, 1, 11, 0, 1, 11});  // ID extras
    m.put(2508, {1, 145, 255, 147});         // macro 1: 001 145 402
    m.put(3348, {1, 2});                     // short macro 1: 001 002
    // Macro codes as the controller leaves the factory: "1090" and the macro's number, the 50
    // short macros numbered 41 to 90.
    for (int n = 1; n <= 40; ++n)
        m.keys(3148 + 5 * (n - 1), "1090" + std::to_string(n));
    for (int n = 1; n <= 50; ++n)
        m.keys(3598 + 5 * (n - 1), "1090" + std::to_string(40 + n));
    m.each(3848, 90, 1, {2});                // ports allowed
    m.words(3938, 3, 300);                   // ID speak time
    m.put(3944, {1, 1, 1, 0});               // speech, macro subset off
    m.text(3948, "A7");                      // remote-base prefix
    m.text(3954, "D");                       // lock code
    m.text(3959, "#");                       // terminator
    m.word(3961, 5);                         // clock correction
    m.put(3963, {0});                        // say the year
    m.put(3964, {41, 41, 41, 51, 51, 51, 61, 61, 61});  // message numbers
    m.put(3973, {1, 1, 1});                  // tail messages
    m.words(3976, 3, 0);                     // announce time
    m.put(3982, {254, 254, 254});            // tail counter
    m.text(3985, "1465212");                 // remote-base frequencies
    m.each(4065, 10, 1, {3});                // CTCSS
    m.each(4075, 10, 1, {1});
    m.put(4085, {99, 5});                    // DTMF port, DTMF speech
    m.text(4090, "C1");                      // autopatch prefix
    return image;
}

} // namespace vq450sim
