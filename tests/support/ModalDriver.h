#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QTimer>
#include <QWidget>
#include <functional>

// Acts on a modal window once its exec() loop runs, so a test can press its keys. A second
// timer closes a window that the test forgot to close, so that a fault fails instead of
// hanging the run.
inline void WhenModalShown(std::function<void(QWidget& modal)> action)
{
    QTimer::singleShot(0, [action] {
        QWidget* modal = QApplication::activeModalWidget();
        if (modal == nullptr) {
            ADD_FAILURE() << "no modal window open";
            return;
        }
        action(*modal);
    });
    QTimer::singleShot(10000, [] {
        if (QWidget* modal = QApplication::activeModalWidget()) {
            ADD_FAILURE() << "modal window still open; closing it";
            modal->close();
        }
    });
}
