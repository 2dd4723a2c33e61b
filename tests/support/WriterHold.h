#pragma once

#include <chrono>
#include <future>
#include <thread>

#include "process/JobThread.h"

// Keeps a job thread busy with a job of its own until let go, as a slow disk would, so that a
// test sees what the caller's thread does alone and what waits for the jobs behind it.
class TWriterHold {
public:
    explicit TWriterHold(TJobThread& writer)
    {
        // The job holds the future itself: it may still be waking after this object is gone.
        writer.Post([held = FLetGo.get_future().share()] { held.wait(); });
    }
    ~TWriterHold()
    {
        if (FLater.joinable()) {
            FLater.join();
        } else {
            LetGo();
        }
    }
    TWriterHold(const TWriterHold&) = delete;
    TWriterHold& operator=(const TWriterHold&) = delete;

    void LetGo()
    {
        if (!FGone) {
            FGone = true;
            FLetGo.set_value();
        }
    }
    // From another thread, `delay` from now, while this one goes on to wait for the jobs.
    void LetGoAfter(std::chrono::milliseconds delay)
    {
        FGone = true;
        FLater = std::thread([this, delay] {
            std::this_thread::sleep_for(delay);
            FLetGo.set_value();
        });
    }

private:
    std::promise<void> FLetGo;
    bool FGone = false;
    std::thread FLater;
};
