#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include <QAbstractNativeEventFilter>
#include <QObject>

// Notices when another program destroys our window on the X server (a window tool, a
// desktop that goes away): Qt would go on with a window that no longer exists and the game
// would run on for ever with nothing on screen. `onLost` is then called once, from the
// event loop. Elsewhere than X11 it never fires.
class TNativeWindowWatch : public QAbstractNativeEventFilter {
public:
    // `nativeId` gives the native window to watch as it is now, 0 when there is none yet.
    TNativeWindowWatch(std::function<uintptr_t()> nativeId, std::function<void()> onLost);
    ~TNativeWindowWatch() override;
    TNativeWindowWatch(const TNativeWindowWatch&) = delete;
    TNativeWindowWatch& operator=(const TNativeWindowWatch&) = delete;

    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr* result) override;

private:
    void Lost();

    std::function<uintptr_t()> FNativeId;
    std::function<void()> FOnLost;
    bool FFired = false;
    // Ends a pending call when the watch goes first.
    std::unique_ptr<QObject> FContext;
};
