// Reading Settings.ini at start-up (the file read, parsed and the eight keys taken) with 10,000,
// 40,000 and 160,000 keys the program does not know, all in [General] or each in a section of
// its own. "per_key" is the time per key, which stays flat when reading is linear.
#include "shell/MyFolders.h"
#include "shell/MySettings.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

enum TShape { OneSection, SectionPerKey };

// A storage folder of its own holding a Settings.ini with Keys unknown keys before the eight.
class TSettingsFolder {
public:
    TSettingsFolder(int Keys, TShape Shape)
    {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "tavrin-bench-XXXXXX").string();
        if (mkdtemp(pattern.data()) == nullptr)
            std::abort();
        FFolder = pattern;
        std::ofstream(FFolder + "/Storage.ini", std::ios::binary) << FFolder;
        std::string text = "[General]\r\n";
        for (int i = 0; i < Keys; ++i)
            text += (Shape == SectionPerKey ? "[S" + std::to_string(i) + "]\r\n" : std::string()) +
                "K" + std::to_string(i) + "=1\r\n";
        text += "[General]\r\nSelectedColor=33023\r\nPickerSpotSize=5\r\nLanguageCode=de\r\n";
        std::ofstream(FFolder + "/Settings.ini", std::ios::binary) << text;
        Bytes = text.size();
        SetupFoldersAt(FFolder, "Storage.ini", VendorFolderName, ProductFolderName);
    }
    ~TSettingsFolder()
    {
        ClearFolders();
        std::filesystem::remove_all(FFolder);
    }
    size_t Bytes = 0;

private:
    std::string FFolder;
};

void BM_LoadSettings(benchmark::State& state, TShape Shape)
{
    const int keys = static_cast<int>(state.range(0));
    const TSettingsFolder folder(keys, Shape);
    for (auto _ : state) {
        TSettings settings;
        settings.SetDefaults();
        settings.Load();
        if (settings.SelectedColor != 33023)
            state.SkipWithError("the stored colour was not read");
        benchmark::DoNotOptimize(settings);
    }
    state.counters["per_key"] = benchmark::Counter(
        keys, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    state.counters["bytes"] = static_cast<double>(folder.Bytes);
}
BENCHMARK_CAPTURE(BM_LoadSettings, one_section, OneSection)
    ->Arg(10000)
    ->Arg(40000)
    ->Arg(160000)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_LoadSettings, section_per_key, SectionPerKey)
    ->Arg(10000)
    ->Arg(40000)
    ->Arg(160000)
    ->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
