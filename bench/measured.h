// The measured step of a benchmark, kept out of line under one name so that an instruction
// count can take it alone, without the set-up around it (scene building, clip synthesis):
// bench/callgrind.sh counts the instructions of bench::measured per call. Wall-clock figures
// on a busy machine swing by tens of percent; instruction counts repeat to the last digit, so
// before/after comparisons use them and the wall clock for the absolute figure.
#pragma once

namespace bench {

template <class Step>
[[gnu::noinline]] void measured(Step&& step) {
    step();
    asm volatile("" ::: "memory");  // keeps the call from being folded into its caller
}

}  // namespace bench
