#include "engine/pinyin/PinyinComposer.h"

#include "engine/pinyin/PinyinCandidates.h"

namespace engine {

bool PinyinComposer::AddKey(char key) {
    if (key >= 'A' && key <= 'Z') key = static_cast<char>(key - 'A' + 'a');
    if (key >= 'a' && key <= 'z') {
        if (tone_ == 0 && letters_.size() < MaxLetters) letters_ += key;
    } else if (key >= '1' && key <= '5' && IsComposing()) {
        tone_ = key - '0';
    } else {
        return false;
    }
    Refresh();
    return true;
}

bool PinyinComposer::Backspace() {
    if (!IsComposing()) return false;
    if (tone_ != 0) tone_ = 0;
    else letters_.pop_back();
    Refresh();
    return true;
}

void PinyinComposer::Clear() {
    letters_.clear();
    tone_ = 0;
    Refresh();
}

std::string PinyinComposer::Display() const {
    std::string shown;
    for (char c : letters_) shown += c == 'v' ? std::string("ü") : std::string(1, c);
    if (tone_ != 0) shown += static_cast<char>('0' + tone_);
    return shown;
}

void PinyinComposer::Refresh() {
    candidates_ = IsComposing() ? dictionary_->For(letters_, tone_) : std::vector<std::string>{};
    page_ = 0;
}

std::vector<std::string> PinyinComposer::PageCandidates() const {
    const std::size_t begin = static_cast<std::size_t>(page_) * pageSize_;
    if (begin >= candidates_.size()) return {};
    const std::size_t end = std::min(candidates_.size(), begin + pageSize_);
    return {candidates_.begin() + static_cast<std::ptrdiff_t>(begin), candidates_.begin() + static_cast<std::ptrdiff_t>(end)};
}

void PinyinComposer::NextPage() {
    if (HasNextPage()) ++page_;
}

void PinyinComposer::PreviousPage() {
    if (HasPreviousPage()) --page_;
}

std::optional<std::string> PinyinComposer::Pick(std::size_t indexOnPage) {
    const auto page = PageCandidates();
    if (indexOnPage >= page.size()) return std::nullopt;
    std::string picked = page[indexOnPage];
    Clear();
    return picked;
}

}  // namespace engine
