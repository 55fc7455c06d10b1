#include "DisplayGuard.h"

#include <QString>
#include <QtGlobal>

#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <string>
#include <vector>

namespace pocheta {

namespace {

struct HeldMessage {
    QtMsgType type;
    std::string file;
    int line;
    std::string function;
    std::string category;
    QString text;
};

std::mutex heldMutex;
std::vector<HeldMessage> held;
QtMessageHandler previousHandler = nullptr;

std::string Copy(const char *text)
{
    return text ? std::string(text) : std::string();
}

// A context part the toolkit left out goes back as it came, so that the
// message format leaves it out too.
const char *OrNull(const std::string &text)
{
    return text.empty() ? nullptr : text.c_str();
}

QMessageLogContext ContextOf(const HeldMessage &message)
{
    return {OrNull(message.file), message.line, OrNull(message.function), OrNull(message.category)};
}

void Print(QtMsgType type, const QMessageLogContext &context, const QString &text)
{
    std::fprintf(stderr, "%s\n", qPrintable(qFormatLogMessage(type, context, text)));
}

void HoldMessage(QtMsgType type, const QMessageLogContext &context, const QString &text)
{
    if (type == QtFatalMsg) {
        // The toolkit could not start: most often no display can be reached,
        // else its platform plugin is missing or broken. The program's line
        // comes first, then what the toolkit said about it, in its own words.
        std::fprintf(stderr, "%s\n", NoDisplayMessage());
        {
            const std::lock_guard lock(heldMutex);
            for (const HeldMessage &message : held)
                Print(message.type, ContextOf(message), message.text);
        }
        Print(type, context, text);
        std::fflush(stderr);
        std::_Exit(1);
    }
    const std::lock_guard lock(heldMutex);
    held.push_back({type, Copy(context.file), context.line, Copy(context.function),
                    Copy(context.category), text});
}

} // namespace

DisplayGuard::DisplayGuard()
{
    previousHandler = qInstallMessageHandler(HoldMessage);
}

DisplayGuard::~DisplayGuard()
{
    qInstallMessageHandler(previousHandler);
    std::vector<HeldMessage> messages;
    {
        const std::lock_guard lock(heldMutex);
        messages.swap(held);
    }
    for (const HeldMessage &message : messages) {
        qt_message_output(message.type, ContextOf(message), message.text);
    }
}

const char *NoDisplayMessage()
{
    return "pocheta: デスクトップのセッションで起動してください（ディスプレイを開けません）"
           " / pocheta needs a desktop session: no display could be opened";
}

} // namespace pocheta
