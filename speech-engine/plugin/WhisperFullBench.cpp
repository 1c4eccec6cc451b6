// whisper.cpp's own full transcription of one take, with the settings the
// speech module recognises with (a draft's with --no-fallback): the yardstick that the speech benchmark
// runs beside the module. It prints the milliseconds of each run after a
// first one that warms up, then whisper.cpp's own timings of the last run
// (how many encoder windows and decoder steps the take took).
//
// whisper-full-bench -m MODEL -f TAKE.wav [-t THREADS] [-l LANGUAGE] [-n RUNS]
//                    [--no-timestamps] [--no-fallback]
#include "speech-engine/plugin/WhisperParams.h"

#include <whisper.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

// The samples of a 16-bit mono WAV (a 44-byte header), as floats.
bool readTake(const std::string& file, std::vector<float>& samples)
{
    std::ifstream in(file, std::ios::binary);
    const std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (bytes.size() < 44 || std::memcmp(bytes.data(), "RIFF", 4) != 0)
        return false;
    samples.resize((bytes.size() - 44) / 2);
    for (std::size_t i = 0; i < samples.size(); ++i) {
        const auto low = std::uint8_t(bytes[44 + 2 * i]);
        const auto high = std::uint8_t(bytes[45 + 2 * i]);
        samples[i] = float(std::int16_t(std::uint16_t(low | high << 8))) / 32768.0f;
    }
    return true;
}

}  // namespace

int main(int argc, char** argv)
{
    std::string model;
    std::string take;
    std::string language = "ru";
    int threads = 2;
    int runs = 1;
    bool timestamps = true;
    bool fallback = true;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        const bool valued = i + 1 < argc;
        if (arg == "-m" && valued)
            model = argv[++i];
        else if (arg == "-f" && valued)
            take = argv[++i];
        else if (arg == "-t" && valued)
            threads = std::stoi(argv[++i]);
        else if (arg == "-l" && valued)
            language = argv[++i];
        else if (arg == "-n" && valued)
            runs = std::stoi(argv[++i]);
        else if (arg == "--no-timestamps")
            timestamps = false;
        else if (arg == "--no-fallback")
            fallback = false;
        else {
            std::fprintf(stderr, "unknown argument: %s\n", arg.c_str());
            return 1;
        }
    }
    std::vector<float> samples;
    if (model.empty() || !readTake(take, samples)) {
        std::fprintf(stderr, "usage: whisper-full-bench -m MODEL -f TAKE.wav [-t N] [-l LANG] [-n RUNS]\n");
        return 1;
    }
    whisper_context_params contextParams = whisper_context_default_params();
    contextParams.use_gpu = false;
    whisper_context* context = whisper_init_from_file_with_params(model.c_str(), contextParams);
    if (!context)
        return 2;
    whisper_full_params params = fallback ? WhisperParams::forTake(language.c_str(), threads)
                                          : WhisperParams::forDraft(language.c_str(), threads);
    if (!timestamps)
        params.no_timestamps = true;
    for (int run = 0; run <= runs; ++run) {
        if (run == runs)
            whisper_reset_timings(context);
        const auto begun = std::chrono::steady_clock::now();
        if (whisper_full(context, params, samples.data(), int(samples.size())) != 0)
            return 3;
        const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - begun).count();
        if (run > 0)
            std::printf("whisper_full %.3f ms\n", ms);
    }
    std::fflush(stdout);
    whisper_print_timings(context);
    whisper_free(context);
    return 0;
}
