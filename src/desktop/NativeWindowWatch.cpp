#include "desktop/NativeWindowWatch.h"

#include <QCoreApplication>
#include <QTimer>

#if defined(__unix__) && !defined(__APPLE__)
#include <xcb/xcb.h>
#define QUILLORY_WATCH_XCB 1
#endif

TNativeWindowWatch::TNativeWindowWatch(std::function<uintptr_t()> nativeId, std::function<void()> onLost)
    : FNativeId(std::move(nativeId)), FOnLost(std::move(onLost)), FContext(std::make_unique<QObject>())
{
    QCoreApplication::instance()->installNativeEventFilter(this);
}

TNativeWindowWatch::~TNativeWindowWatch()
{
    if (QCoreApplication* app = QCoreApplication::instance()) {
        app->removeNativeEventFilter(this);
    }
}

bool TNativeWindowWatch::nativeEventFilter(const QByteArray& eventType, void* message, qintptr* /*result*/)
{
#if defined(QUILLORY_WATCH_XCB)
    if (eventType != "xcb_generic_event_t" || message == nullptr || FFired) {
        return false;
    }
    const auto* event = static_cast<const xcb_generic_event_t*>(message);
    // The top bit only says the event was sent by a client rather than the server.
    if ((event->response_type & 0x7f) != XCB_DESTROY_NOTIFY) {
        return false;
    }
    const auto* destroyed = static_cast<const xcb_destroy_notify_event_t*>(message);
    const uintptr_t watched = FNativeId ? FNativeId() : 0;
    if (watched != 0 && destroyed->window == watched) {
        FFired = true;
        // Not from inside Qt's event dispatch: closing a window here would run into it.
        QTimer::singleShot(0, FContext.get(), [this] { Lost(); });
    }
#else
    (void)eventType;
    (void)message;
#endif
    return false;
}

void TNativeWindowWatch::Lost()
{
    if (FOnLost) {
        FOnLost();
    }
}
