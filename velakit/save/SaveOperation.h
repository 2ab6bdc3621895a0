#pragma once
// One save being written: the file text is built and written on a worker thread from copies
// made on the main thread, so the worker never reads live records or level storage. The worker
// publishes its end through an atomic state; the main thread polls it and reports.

#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "velakit/save/SaveData.h"
#include "velakit/save/SaveFile.h"
#include "velakit/save/SingleLevelData.h"
#include "velakit/save/iSaveFileHandler.h"

namespace Vela {

class iFileFormatHandler;

class SaveOperation {
public:
    enum class State : int32_t { Running = 0, Succeeded = 1, Failed = 2 };

    /// Everything the write needs, owned by the operation.
    struct Job {
        SaveFile requestedSave;
        SaveData saveData;
        std::vector<SingleLevelData> levels;
        std::shared_ptr<const iFileFormatHandler> format;
        std::shared_ptr<iSaveFileHandler> handler;
    };

    /// Starts writing: on a worker when `threaded` and the handler supports it, else now.
    SaveOperation(Job job, bool threaded);
    /// Waits for the worker, so a save under way is never cut off by its owner.
    ~SaveOperation();
    SaveOperation(const SaveOperation&) = delete;
    SaveOperation& operator=(const SaveOperation&) = delete;

    /// Blocks until the write has ended.
    void Wait();
    /// Running until the write has ended; read on the main thread.
    State Poll() const { return state_.load(std::memory_order_acquire); }
    /// The handler's info line or warning, once the state is no longer Running.
    const std::string& Message() const { return result_.message; }
    const SaveFile& RequestedSave() const { return job_.requestedSave; }

private:
    void Run();

    Job job_;
    iSaveFileHandler::SaveResult result_;
    std::atomic<State> state_{State::Running};
    std::thread worker_;
};

}  // namespace Vela
