// ombrix-scratch-holder PATH...: records each PATH (a file or folder that must exist) as
// scratch, says "held" on its output, and waits until its input closes or it is killed.
// Closing the input drops the records, as a run that ends well does.
#include <scratch.h>

#include <cstdio>
#include <vector>

int main(int argc, char* argv[])
{
    std::vector<scratch::Record> records;
    for (int i = 1; i < argc; ++i) {
        records.emplace_back(argv[i]);
        if (!records.back().noted()) {
            std::fprintf(stderr, "cannot record %s\n", argv[i]);
            return 1;
        }
    }
    std::printf("held\n");
    std::fflush(stdout);
    while (std::getchar() != EOF) {
    }
    return 0;
}
