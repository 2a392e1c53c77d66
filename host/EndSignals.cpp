/*
 * Turns SIGTERM and SIGINT into a call in the event loop through a self-pipe made from a socket
 * pair. The handler writes one byte to one end, and a QSocketNotifier on the other end drains it
 * and then runs the callback. The descriptors live in file-scope variables because the handler can
 * reach nothing else.
 */
#include "host/EndSignals.h"

#include <QSocketNotifier>

#include <cerrno>
#include <csignal>
#include <sys/socket.h>
#include <unistd.h>

namespace bamso::host {

namespace {
// The writing end of the wake-up pair; a handler may do little more than
// write to it.
int wakeFd = -1;
int readFd = -1;

constexpr int kSignals[] = {SIGTERM, SIGINT};

extern "C" void onEndSignal(int)
{
    // errno is saved and restored so that the write cannot disturb the code the signal
    // interrupted.
    const int saved = errno;
    const char byte = 1;
    [[maybe_unused]] const ssize_t n = ::write(wakeFd, &byte, 1);
    errno = saved;
}
} // namespace

EndSignals::EndSignals(std::function<void()> end) : end_(std::move(end))
{
    int pair[2];
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0, pair) != 0)
        return;
    wakeFd = pair[0];
    readFd = pair[1];
    notifier_ = new QSocketNotifier(readFd, QSocketNotifier::Read, this);
    connect(notifier_, &QSocketNotifier::activated, this, [this] {
        char bytes[16];
        while (::read(readFd, bytes, sizeof bytes) > 0) {
        }
        if (end_)
            end_();
    });
    struct sigaction action {};
    action.sa_handler = onEndSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (int sig : kSignals)
        ::sigaction(sig, &action, nullptr);
}

EndSignals::~EndSignals()
{
    if (readFd < 0)
        return;
    for (int sig : kSignals)
        std::signal(sig, SIG_DFL);
    delete notifier_;
    ::close(wakeFd);
    ::close(readFd);
    wakeFd = readFd = -1;
}

} // namespace bamso::host
