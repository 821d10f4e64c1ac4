#pragma once
// Work the window's thread must not wait for (a password's hash, a large
// text read): run on Qt's thread pool, its result handed to `done` on the
// thread of `context` once events run there. When `context` is gone by then,
// `done` is never called; the work itself only touches what it was given.
#include <QFuture>
#include <QFutureWatcher>
#include <QObject>
#include <QPromise>
#include <QThreadPool>

#include <functional>
#include <memory>
#include <utility>

namespace brindle::qb {

template <typename T>
void runOffThread(QObject* context, std::function<T()> work, std::function<void(T)> done) {
    auto promise = std::make_shared<QPromise<T>>();
    auto* watcher = new QFutureWatcher<T>(context);
    QObject::connect(watcher, &QFutureWatcherBase::finished, watcher, [watcher, done = std::move(done)] {
        const QFuture<T> future = watcher->future();
        watcher->deleteLater();
        if (future.resultCount() > 0) done(future.result());
    });
    watcher->setFuture(promise->future());
    promise->start();
    QThreadPool::globalInstance()->start([promise, work = std::move(work)] {
        promise->addResult(work());
        promise->finish();
    });
}

}  // namespace brindle::qb
