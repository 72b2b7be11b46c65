// The writing stage: encoded and copied packets into the output, which is kept whole or
// not at all.
#include "job_state.h"

namespace strovex {

void ConversionJob::State::muxLoop()
{
    JobEnding::Written written;
    written.streamsLeft = (hasVideo ? 1 : 0) + (hasAudio ? 1 : 0);
    while (written.streamsLeft > 0) {
        auto item = muxIn.pop();
        if (!item)
            break;
        if (item->finish) {
            --written.streamsLeft;
            continue;
        }
        if (!output.write(item->packet.get(), item->base)) {
            written.writeFailed = true;
            fail();
            break;
        }
        ++written.packets;
    }
    written.nothingGiven = pieces.nothingGiven();
    const bool kept = ending.mayKeep(written) && output.finish();
    if (!kept)
        output.discard();
    ending.settle(kept);
    abandon();
}

} // namespace strovex
