#ifndef TARNWHISTLE_BENCH_MISSING_PEERS_H_
#define TARNWHISTLE_BENCH_MISSING_PEERS_H_

#include <cstdio>

namespace tarnwhistle {

// Says in one line which of the benchmark's peers this build left out
// because their packages were missing, so that a comparison is never lost
// without a word. The build names them in TARNWHISTLE_MISSING_PEERS.
inline void SayMissingPeers(const char* program) {
#ifdef TARNWHISTLE_MISSING_PEERS
  std::fprintf(stderr, "%s: left out, not installed: %s\n", program, TARNWHISTLE_MISSING_PEERS);
#else
  (void)program;
#endif
}

}  // namespace tarnwhistle

#endif  // TARNWHISTLE_BENCH_MISSING_PEERS_H_
