/* Scratch: the files and folders that the program writes on its way to a result (a
 * video under a hidden name until it is whole, a disc's staging folder, a copy not yet
 * named, a join's list) and that must not outlive the program that writes them.
 *
 * Each piece of scratch has a record in this user's ledger, a private folder under
 * "$XDG_STATE_HOME/ombrix/scratch" (or "~/.local/state/ombrix/scratch"): the place, and
 * the device, inode and kind of what was made there. The program that writes the piece
 * holds a lock on the record as long as it lives; the system lets go of the lock when the
 * program ends, however it ends. A record that nobody holds is therefore left by a program
 * that was killed, crashed or lost its power: sweep() removes what such a record names,
 * when it is still the very file or folder that was made, and then the record. Nothing
 * else is ever removed: a file of the user's has no record, and one put in the place of
 * the scratch has another inode.
 *
 * No Qt: every engine and page uses it.
 */
#pragma once

#include <string>

namespace scratch {

// The record of one piece of scratch, held while its maker lives. Move-only.
class Record
{
public:
    Record() = default;
    // Records `path`, a file or folder that this process has just made. When the ledger
    // cannot be written nothing is recorded and the work goes on (noted() is false).
    explicit Record(const std::string& path);
    ~Record() { forget(); }
    Record(Record&& other) noexcept;
    Record& operator=(Record&& other) noexcept;
    Record(const Record&) = delete;
    Record& operator=(const Record&) = delete;

    // Drops the record: the scratch is gone, or has become a result. It is not removed.
    void forget();
    bool noted() const { return m_fd >= 0; }

private:
    int m_fd = -1;      // the record, locked
    std::string m_name; // its path in the ledger
};

// Removes what programs that ended left behind, and their records; records that a running
// program holds stay. Returns the number of pieces of scratch removed.
int sweep();

// Whether `path` is scratch that a running program, this one included, is writing.
bool isHeld(const std::string& path);

// The ledger's folder (made when missing, private to this user); empty when none can be.
std::string ledgerFolder();

} // namespace scratch
