#pragma once
// A component that writes every life-cycle call it receives into a shared
// journal, so tests can compare the order of calls with the expected one.

#include <string>
#include <vector>

#include "platform/core/world.h"

namespace testing_support {

using Journal = std::vector<std::string>;

class Recorder : public platform::Component {
  public:
    Recorder(Journal& journal, std::string label) : journal_(&journal), label_(std::move(label)) {}

    void note(const std::string& what) { journal_->push_back(label_ + "." + what); }

  protected:
    void onCreate() override { note("create"); }
    void onEnable() override { note("enable"); }
    void onStart() override { note("start"); }
    void onUpdate() override { note("update"); }
    void onLateUpdate() override { note("late"); }
    void onDisable() override { note("disable"); }
    void onDestroy() override { note("destroy"); }

    Journal* journal_;
    std::string label_;
};

// Module that notes its calls in the same journal.
class RecordingModule : public platform::Module {
  public:
    explicit RecordingModule(Journal& j) : journal_(&j) {}
    void beginFrame(platform::World&) override { journal_->push_back("input"); }
    void fixedStep(platform::World&, float) override { journal_->push_back("step"); }
    void draw(platform::World&) override { journal_->push_back("draw"); }
    void endFrame(platform::World&) override { journal_->push_back("end"); }

  private:
    Journal* journal_;
};

}  // namespace testing_support
