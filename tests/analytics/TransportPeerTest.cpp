// The transport's own guards: plain http reaches this machine only, checked on the address it
// connected to, and an interrupt ends a call at once even while the name is still being looked up.
#include <arpa/inet.h>
#include <ifaddrs.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <thread>

#include <gmock/gmock.h>

#include "analytics/SilentResolver.h"
#include "engine/services/analytics/HttpBatchTransport.h"

namespace {

using ::testing::HasSubstr;
using namespace std::chrono_literals;

// The first address of this machine's that is not a loopback one; empty when it has none.
std::string OutwardAddress() {
    ifaddrs* all = nullptr;
    if (::getifaddrs(&all) != 0) return "";
    std::string found;
    for (const ifaddrs* each = all; each && found.empty(); each = each->ifa_next) {
        if (!each->ifa_addr || each->ifa_addr->sa_family != AF_INET) continue;
        const auto* v4 = reinterpret_cast<const sockaddr_in*>(each->ifa_addr);
        if ((ntohl(v4->sin_addr.s_addr) >> 24) == 127) continue;
        char text[INET_ADDRSTRLEN] = "";
        found = ::inet_ntop(AF_INET, &v4->sin_addr, text, sizeof text);
    }
    ::freeifaddrs(all);
    return found;
}

TEST(TransportPeerTest, PlainHttpToAnAddressThatIsNotThisMachineSendsNothing) {
    const std::string address = OutwardAddress();
    if (address.empty()) GTEST_SKIP() << "this machine has no address but loopback";
    const int listener = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in bound{};
    bound.sin_family = AF_INET;
    ::inet_pton(AF_INET, address.c_str(), &bound.sin_addr);
    ASSERT_EQ(::bind(listener, reinterpret_cast<sockaddr*>(&bound), sizeof bound), 0);
    ASSERT_EQ(::listen(listener, 4), 0);
    socklen_t length = sizeof bound;
    ::getsockname(listener, reinterpret_cast<sockaddr*>(&bound), &length);

    engine::HttpBatchTransport transport;
    const auto outcome = transport.Post("http://" + address + ":" + std::to_string(ntohs(bound.sin_port)) + "/batch/",
                                        R"({"api_key": "secret"})", {}, 5s);
    EXPECT_EQ(outcome.status, 0);
    EXPECT_THAT(outcome.error, HasSubstr("plain http connected to " + address + ", which is not this machine"));
    // A connection may have been made; not one byte of the request went over it.
    const int accepted = ::accept4(listener, nullptr, nullptr, SOCK_NONBLOCK);
    if (accepted >= 0) {
        char byte;
        std::this_thread::sleep_for(100ms);
        EXPECT_LE(::recv(accepted, &byte, 1, MSG_DONTWAIT), 0);
        ::close(accepted);
    }
    ::close(listener);
}

TEST(TransportPeerTest, AnInterruptEndsACallWhoseNameLookupDoesNotAnswer) {
    engine::HttpBatchTransport transport;
    const int before = silentLookups;
    std::thread quitter([&] {
        for (int i = 0; i < 1000 && silentLookups == before; ++i) std::this_thread::sleep_for(10ms);
        transport.Interrupt();
    });
    const auto started = std::chrono::steady_clock::now();
    const auto outcome = transport.Post(std::string("https://analytics") + SilentDomain + "/batch/", "{}", {});
    const auto took = std::chrono::steady_clock::now() - started;
    quitter.join();
    EXPECT_GT(silentLookups, before);
    EXPECT_EQ(outcome.status, 0);
    // The lookup alone takes 30 s: a generous ceiling under it for a loaded machine.
    EXPECT_LT(took, 15s);
}

}  // namespace
