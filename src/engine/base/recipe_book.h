#pragma once
// Things made in code from a fixed list of recipes: each is built the first time its name is asked for and
// kept for the book's lifetime, so a scene that never shows a model or plays a sound never pays for it. The
// procedural meshes, textures and sounds are such books.
#include <algorithm>
#include <map>
#include <memory>
#include <mutex>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

template <class T>
struct Recipe {
    std::string_view name;
    T (*build)();
};

/// Every name of `recipes`, sorted.
template <class T>
std::vector<std::string> SortedNames(std::span<const Recipe<T>> recipes) {
    std::vector<std::string> names;
    for (const Recipe<T>& recipe : recipes)
        names.emplace_back(recipe.name);
    std::sort(names.begin(), names.end());
    return names;
}

template <class T>
class RecipeBook {
  public:
    explicit RecipeBook(std::span<const Recipe<T>> recipes) : recipes_(recipes) {}
    RecipeBook(const RecipeBook&) = delete;
    RecipeBook& operator=(const RecipeBook&) = delete;

    /// The thing called `name`, built on the first request; the pointer stays valid for the book's
    /// lifetime. Null for a name no recipe has. Safe to call from several threads: different things build
    /// at the same time, and a second request for one being built waits for it.
    const T* Find(std::string_view name) const {
        Entry* entry = nullptr;
        {
            std::lock_guard lock(mutex_);
            if (const auto found = built_.find(name); found != built_.end()) {
                entry = found->second.get();
            } else {
                const auto recipe = std::find_if(recipes_.begin(), recipes_.end(),
                                                 [&](const Recipe<T>& r) { return r.name == name; });
                if (recipe == recipes_.end()) return nullptr;
                auto made = std::make_unique<Entry>();
                made->recipe = &*recipe;
                entry = built_.emplace(std::string(name), std::move(made)).first->second.get();
            }
        }
        std::call_once(entry->once, [entry] { entry->value = std::make_unique<T>(entry->recipe->build()); });
        return entry->value.get();
    }

  private:
    struct Entry {
        const Recipe<T>* recipe = nullptr;
        std::once_flag once;
        std::unique_ptr<T> value;
    };

    std::span<const Recipe<T>> recipes_;
    mutable std::mutex mutex_;
    mutable std::map<std::string, std::unique_ptr<Entry>, std::less<>> built_;
};

}  // namespace engine
