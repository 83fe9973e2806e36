/*
 * Draws a one-line text bar by blanking the previous one and writing the next, with the length of
 * the last bar as its only drawing state.
 */
#include "ProgressBar.h"

namespace Skirmish {

ProgressBar::ProgressBar(std::FILE* out, int total) : out_(out), total_(total) {}

ProgressBar::~ProgressBar() { Clear(); }

void ProgressBar::Show(int done) {
    constexpr int kWidth = 30;
    // Multiplying before dividing keeps the fraction: 3 of 20 gives 90 / 20 = 4 marks. A total of
    // zero or less draws a full bar.
    const int filled = total_ > 0 ? done * kWidth / total_ : kWidth;
    const std::string bar = "[" + std::string(static_cast<size_t>(filled), '#') +
                            std::string(static_cast<size_t>(kWidth - filled), ' ') + "] " +
                            std::to_string(done) + "/" + std::to_string(total_) + " rounds";
    Clear();
    std::fputs(bar.c_str(), out_);
    std::fflush(out_);
    shown_ = bar.size();
}

void ProgressBar::Clear() {
    if (shown_ == 0) return;
    std::fprintf(out_, "\r%s\r", std::string(shown_, ' ').c_str());
    std::fflush(out_);
    shown_ = 0;
}

}  // namespace Skirmish
