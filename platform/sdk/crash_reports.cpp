/*
 * Writes each reported error to a JSON file of its own and guards the main loop and the frame loop
 * against escaping errors. LogException and both RecordUncaught overloads end in Write. The guards
 * go through RecordCurrent, which remembers the exception in a thread-local pointer: when
 * RecordEscaping rethrows an error and RunGuarded catches it further up the same thread, it is not
 * recorded twice.
 */
#include "platform/sdk/crash_reports.h"

#include <cxxabi.h>
#include <fmt/format.h>
#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <system_error>
#include <typeinfo>

#include "platform/engine/log.h"
#include "platform/io/clock.h"
#include "platform/io/data_folder.h"
#include "platform/io/file_io.h"
#include "platform/sdk/report_files.h"

namespace wildkin {
namespace {

using json = nlohmann::json;

std::string TypeName(const std::exception& error) {
  // Through a reference to a polymorphic class, typeid gives the type actually thrown, not
  // std::exception.
  const char* mangled = typeid(error).name();
  int status = 0;
  // __cxa_demangle allocates its result with malloc, hence std::free as the deleter. If it fails,
  // the mangled name is reported instead.
  std::unique_ptr<char, decltype(&std::free)> readable(abi::__cxa_demangle(mangled, nullptr, nullptr, &status),
                                                       &std::free);
  return status == 0 && readable ? std::string(readable.get()) : std::string(mangled);
}

std::filesystem::path Write(bool fatal, std::string_view type, std::string_view message) {
  static std::atomic<unsigned> sequence{0};
  const Clock::TimePoint now = Clock::Now();
  // The process id keeps apart reports of different processes, the sequence number those of one
  // process within the same second: its first two end in -0.json and -1.json.
  const std::filesystem::path file =
      CrashReports::Folder() / fmt::format("crash-{}-{}-{}.json", Clock::UtcSeconds(now), ::getpid(), sequence++);
  json report = {{"time", ReportFiles::Timestamp(now)}, {"fatal", fatal}, {"type", type}, {"message", message}};
  // Not looked at afterwards: if the folder could not be made, the write below fails and is
  // logged.
  std::error_code ec;
  std::filesystem::create_directories(file.parent_path(), ec);
  if (!FileIO::WriteAtomic(file, report.dump(2, ' ', false, json::error_handler_t::replace) + "\n")) {
    Log::Warningf("crash reports: the report of {} '{}' was not written", type, message);
    return {};
  }
  return file;
}

// The error last recorded on its way up, so an outer guard does not record
// it again.
thread_local std::exception_ptr recordedOnTheWayUp;

// Call this only while an exception is being handled: the bare `throw;` calls std::terminate
// otherwise. Rethrowing lets the handlers here sort the error by type.
std::filesystem::path RecordCurrent() {
  std::exception_ptr current = std::current_exception();
  if (current && current == recordedOnTheWayUp) return {};
  // Set before writing, so an outer guard does not try again after a failed write. The pointer
  // also keeps the exception alive, so a later one cannot take its address and pass for it.
  recordedOnTheWayUp = current;
  try {
    throw;
  } catch (const std::exception& error) {
    return CrashReports::RecordUncaught(error);
  } catch (...) {
    return CrashReports::RecordUncaught("unknown", "an error that is not a std::exception");
  }
}

void LogRecorded(const std::filesystem::path& report) {
  if (!report.empty()) Log::Errorf("crash: report written to {}", report.string());
}

}  // namespace

std::filesystem::path CrashReports::Folder() { return DataFolder::Path() / kFolderName; }

std::filesystem::path CrashReports::LogException(const std::exception& error) {
  return Write(false, TypeName(error), error.what());
}

std::filesystem::path CrashReports::RecordUncaught(const std::exception& error) {
  return RecordUncaught(TypeName(error), error.what());
}

std::filesystem::path CrashReports::RecordUncaught(std::string_view type, std::string_view message) {
  return Write(true, type, message);
}

int CrashReports::RunGuarded(const std::function<int()>& body) {
  try {
    return body();
  } catch (const std::exception& error) {
    LogRecorded(RecordCurrent());
    Log::Errorf("crash: uncaught {}: {}", TypeName(error), error.what());
  } catch (...) {
    LogRecorded(RecordCurrent());
    Log::Error("crash: uncaught error of unknown type");
  }
  // Lets go of the exception, which the thread-local pointer would otherwise keep alive after the
  // run.
  recordedOnTheWayUp = nullptr;
  return kCrashExitCode;
}

void CrashReports::RecordEscaping(const std::function<void()>& frames) {
  try {
    frames();
  } catch (...) {
    LogRecorded(RecordCurrent());
    throw;
  }
}

}  // namespace wildkin
