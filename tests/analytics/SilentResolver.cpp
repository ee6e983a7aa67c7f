// A resolver that does not answer, for names under ".silent.test": getaddrinfo, defined in the test
// program, stands in for the system's (libcurl's lookup thread calls it) and sleeps before it fails.
// Every other name goes to the system's resolver.
#include "analytics/SilentResolver.h"

#include <dlfcn.h>
#include <netdb.h>

#include <string_view>
#include <thread>

std::atomic<int> silentLookups = 0;

extern "C" int getaddrinfo(const char* node, const char* service, const addrinfo* hints, addrinfo** result) {
    using Lookup = int (*)(const char*, const char*, const addrinfo*, addrinfo**);
    static const auto system = reinterpret_cast<Lookup>(::dlsym(RTLD_NEXT, "getaddrinfo"));
    if (node && std::string_view(node).ends_with(SilentDomain)) {
        ++silentLookups;
        std::this_thread::sleep_for(SilentFor);
        return EAI_AGAIN;
    }
    return system(node, service, hints, result);
}
