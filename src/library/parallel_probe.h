// Runs the probes of a pass on all cores: each thread makes its own context (its
// engine handles) and takes the next index until none is left. Results go into slots
// by index, so the order of a pass is the order of its list.
#pragma once

#include <functional>

// Calls the worker that `makeWorker` gives each thread once for every index below
// `count`; returns when all are done. One thread for a single index.
void forEachInParallel(int count, const std::function<std::function<void(int)>()>& makeWorker);
