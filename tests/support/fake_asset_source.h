#pragma once

#include "shared/singleton/asset_source.h"

// Serves texts from memory in place of the file loader: at once, or on the next frame.
class FakeAssetSource : public AssetSource {
 public:
  static Ref<FakeAssetSource> make() { return ServiceLocator<FakeAssetSource>::Instance(); }

  std::map<std::string, std::string, std::less<>> texts;
  std::vector<std::string> requests;
  bool answers_later = false;
  bool is_busy = false;

  void loadText(std::string_view path, TextCallback on_loaded) override {
    requests.emplace_back(path);
    const auto found = texts.find(path);
    const auto text = found == texts.end() ? std::nullopt : std::optional(found->second);
    const Action answer = [=] { on_loaded(text); };
    answers_later ? callAfter(0.001f, answer) : answer();
  }

  // Serves again in place of a file loader that the code under test has made since.
  void serveAgain() { m_instance = this; }

  bool isLoading() const override { return is_busy; }
  void removeCallback(const Object*) override {}
};
