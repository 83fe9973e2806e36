#pragma once
// ProgressBar: "[#####     ] 3/20 rounds", redrawn in place on a terminal. The bar leaves the
// cursor at the end of its line, so anything else written to the same terminal (a round line on
// stdout, a log line on stderr) calls Clear first; otherwise it would start after the bar, on its
// line. Clearing writes spaces over the bar rather than an escape sequence, which every terminal
// understands.

#include <cstdio>
#include <string>

namespace Skirmish {

class ProgressBar {
public:
    /// Draws on out, which should be a terminal, counting up to total.
    ProgressBar(std::FILE* out, int total);
    /// Clears the bar.
    ~ProgressBar();
    ProgressBar(const ProgressBar&) = delete;
    ProgressBar& operator=(const ProgressBar&) = delete;

    /// Draws the bar for done of total.
    void Show(int done);
    /// Blanks the bar's line and puts the cursor at its start; nothing when no bar is shown.
    void Clear();

private:
    std::FILE* out_;
    int total_;
    size_t shown_ = 0;  // characters of the bar on the line now
};

}  // namespace Skirmish
