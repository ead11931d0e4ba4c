// The factory timbres: each one two waves of its own and the parameters of the synthesizer page.
// Shapes: 0 sawtooth, 1 half sine, 2 square, 3 trapeze, 4 pulse. Filter types: 0 lowpass 24 dB,
// 1 lowpass 18 dB, 2 lowpass 12 dB, 3 Moog lowpass, 6 bandpass, 8 bypass. Times and rates are the
// page's 0..1 values: an envelope stage of t lasts 10 x 1000^(t - 1) seconds, an LFO of r runs at
// 0.1 x 400^r Hz, a cutoff of c is 20000 x 2^(10 c) / 1024 Hz before keytracking.

#include "model/project.h"
#include "tools/make_default_project/default_project.h"
#include "tools/make_default_project/sound_designer.h"

namespace {

using EW = EWaveRecipe;

// Timbre n owns waves 2n and 2n + 1, so timbre 3 is given waves 6 and 7 and no two designs
// overwrite each other's waves. The wave bank must therefore hold two waves for each timbre. The
// designer is built on objects that live in the project, so the project has to outlive it.
CSoundDesigner Design(CProject& project, int nTimbre) {
    CWaveBank& waves = project.GetWaveBank();
    return CSoundDesigner(*project.GetTimbreBank().GetTimbre(nTimbre), *waves.GetWave(2 * nTimbre),
                          *waves.GetWave(2 * nTimbre + 1));
}

using DesignFunction = void (*)(CSoundDesigner& d);

// A design's position here is its timbre number, so inserting or reordering entries also moves the
// waves that belong to them. A design writes just the parameters it names; the rest keep what the
// timbre held before, which is why the project is reset first. The lambdas capture nothing, as the
// conversion to a plain function pointer requires.
const DesignFunction kDesigns[] = {
    [](CSoundDesigner& d) {
        // The second oscillator sits an octave and 3 cents up, so it beats slowly against the
        // second partial of wave A: near 880 Hz, 3 cents is about 1.5 Hz. An amplitude decay of
        // 0.75 is 10 x 1000^-0.25, about 1.8 seconds, and the negative keytrack shortens it up the
        // keyboard.
        d.Name("Grand Keys")
            .WaveA(
                "Piano",
                {{1, 1.0f}, {2, 0.55f}, {3, 0.3f}, {4, 0.22f}, {5, 0.12f}, {6, 0.1f}, {7, 0.05f}, {8, 0.04f}})
            .WaveB("Piano Octave", {{1, 1.0f}, {2, 0.2f}})
            .OscA(0, 0, 0.0f, 0.0f)
            .OscB(0, 12, 3.0f, 0.0f)
            .Mix(0.7f, 0.25f)
            .Filter(0, 0.38f, 0.05f, 0.6f)
            .FilterEnvelope(0.35f, 0.0f, 0.62f, 0.15f, 0.35f)
            .AmpEnvelope(0.0f, 0.75f, 0.08f, 0.38f)
            .EnvelopeKeytrack(-0.5f)
            .Velocity(0.7f, 0.35f)
            .Gain(0.9f);
    },
    [](CSoundDesigner& d) {
        // Only oscillator B is distorted, and only by the envelope: its own amount is 0 and the
        // sustain is 0, so the bite fades in about 0.22 seconds (decay 0.45) and leaves the plain
        // waves.
        d.Name("Tine Piano")
            .WaveA(EW::kSine)
            .WaveB("Tine", {{1, 1.0f}, {3, 0.3f}, {5, 0.1f}})
            .OscA(0, 0, 0.0f, 0.0f)
            .OscB(3, 12, 0.0f, 0.0f)
            .DistortionEnvelope(0.0f, 0.6f, 0.0f, 0.45f, 0.0f, 0.3f)
            .Mix(0.75f, 0.25f)
            .Filter(2, 0.55f, 0.0f, 0.5f)
            .FilterEnvelope(0.2f, 0.0f, 0.5f, 0.3f, 0.3f)
            .AmpEnvelope(0.0f, 0.78f, 0.25f, 0.4f)
            .Tremolo(0.2f, 0.6f)
            .Velocity(0.7f, 0.4f)
            .Gain(0.4f);
    },
    [](CSoundDesigner& d) {
        // Wave B is a sine, so the 4 cents between the oscillators beat in the fundamental alone,
        // about once in four seconds at 110 Hz, while the upper partials stay steady.
        d.Name("Finger Bass")
            .WaveA(EW::kSaw, 12)
            .WaveB(EW::kSine)
            .OscA(0, 0, -2.0f, 0.0f)
            .OscB(0, 0, 2.0f, 0.0f)
            .Mix(0.55f, 0.45f)
            .Filter(0, 0.3f, 0.1f, 0.5f)
            .FilterEnvelope(0.3f, 0.0f, 0.35f, 0.1f, 0.2f)
            .AmpEnvelope(0.0f, 0.55f, 0.55f, 0.12f)
            .Velocity(0.6f, 0.3f)
            .Gain(1.0f);
    },
    [](CSoundDesigner& d) {
        // Twelve square partials reach harmonic 23, as the recipe takes odd numbers only. The
        // square shape chosen for oscillator B has an amount of 0, so the square sound comes from
        // the wave itself.
        d.Name("Acid Bass")
            .WaveA(EW::kSaw)
            .WaveB(EW::kSquare, 12)
            .OscA(0, 0, 0.0f, 0.0f)
            .OscB(2, 0, 7.0f, 0.0f)
            .Mix(0.6f, 0.4f)
            .Filter(3, 0.3f, 0.55f, 0.4f)
            .FilterEnvelope(0.5f, 0.0f, 0.32f, 0.05f, 0.15f)
            .Overdrive(0.5f)
            .AmpEnvelope(0.0f, 0.4f, 0.7f, 0.1f)
            .Velocity(0.4f, 0.4f)
            .Gain(1.0f);
    },
    [](CSoundDesigner& d) {
        // Vibrato retunes both oscillators around their detuning: B's fine tuning becomes 6 - 9 =
        // -3 cents, and the swing of 0 to 18 cents then averages +6 again. Rate 0.66 is about 5.2
        // Hz.
        d.Name("Saw Lead")
            .WaveA(EW::kSaw)
            .WaveB(EW::kSaw)
            .OscA(0, 0, -6.0f, 0.0f)
            .OscB(0, 0, 6.0f, 0.0f)
            .Mix(0.5f, 0.5f)
            .Filter(0, 0.62f, 0.2f, 0.5f)
            .FilterEnvelope(0.25f, 0.05f, 0.4f, 0.4f, 0.3f)
            .AmpEnvelope(0.05f, 0.4f, 0.85f, 0.3f)
            .Vibrato(0.66f, 18.0f)
            .Velocity(0.5f, 0.25f)
            .Gain(1.0f);
    },
    [](CSoundDesigner& d) {
        // Both waves are pure sines; the edge comes from phase distortion, square on A and pulse
        // on B. The distortion LFO at rate 0.5 runs at 0.1 x 400^0.5 = 2 Hz and keeps that edge
        // moving.
        d.Name("Square Lead")
            .WaveA(EW::kSine)
            .WaveB(EW::kSine)
            .OscA(2, 0, 0.0f, 0.75f)
            .OscB(4, 0, 4.0f, 0.55f)
            .DistortionLfo(0.15f, 0.15f, 0.5f)
            .Mix(0.55f, 0.45f)
            .Filter(1, 0.62f, 0.0f, 0.4f)
            .AmpEnvelope(0.02f, 0.4f, 0.9f, 0.25f)
            .Vibrato(0.64f, 14.0f)
            .Velocity(0.5f, 0.2f)
            .Gain(0.33f);
    },
    [](CSoundDesigner& d) {
        // The filter envelope's attack of 0.6 (0.63 seconds) is kept close to the amplitude's 0.62
        // (0.72 seconds), so the sound brightens as it swells.
        d.Name("Warm Pad")
            .WaveA(EW::kSaw, 16)
            .WaveB(EW::kSaw, 16)
            .OscA(0, 0, -8.0f, 0.0f)
            .OscB(0, 0, 8.0f, 0.0f)
            .Mix(0.5f, 0.5f)
            .Filter(2, 0.45f, 0.1f, 0.4f)
            .FilterEnvelope(0.15f, 0.6f, 0.7f, 0.6f, 0.6f)
            .FilterLfo(0.08f, 0.35f)
            .AmpEnvelope(0.62f, 0.6f, 0.85f, 0.66f)
            .Velocity(0.3f, 0.1f)
            .Gain(0.9f);
    },
    [](CSoundDesigner& d) {
        // Wave B holds harmonics 1, 2, 4 and 8, octaves of one note, and sounds an octave up
        // itself, so it adds height without adding a new interval. The LFO depth for B is 0: only
        // A's distortion moves.
        d.Name("Glass Pad")
            .WaveA(EW::kTriangle, 8)
            .WaveB("Glass", {{1, 1.0f}, {2, 0.5f}, {4, 0.3f}, {8, 0.2f}})
            .OscA(1, 0, 0.0f, 0.3f)
            .OscB(0, 12, 5.0f, 0.0f)
            .DistortionLfo(0.2f, 0.0f, 0.45f)
            .Mix(0.6f, 0.35f)
            .Filter(0, 0.55f, 0.0f, 0.5f)
            .AmpEnvelope(0.55f, 0.6f, 0.8f, 0.7f)
            .AutoPan(0.3f, 0.4f)
            .Velocity(0.3f, 0.2f)
            .Gain(0.55f);
    },
    [](CSoundDesigner& d) {
        // Both sustains are 0, so a held key still dies away. The filter closes in about 0.11
        // seconds (0.35) and the amplitude in about 0.32 (0.5), which makes the note go dull
        // before it goes quiet.
        d.Name("Pluck")
            .WaveA(EW::kSaw)
            .WaveB(EW::kSquare, 16)
            .OscA(0, 0, 0.0f, 0.0f)
            .OscB(0, 12, 0.0f, 0.0f)
            .Mix(0.7f, 0.2f)
            .Filter(0, 0.3f, 0.15f, 0.6f)
            .FilterEnvelope(0.55f, 0.0f, 0.35f, 0.0f, 0.3f)
            .AmpEnvelope(0.0f, 0.5f, 0.0f, 0.35f)
            .EnvelopeKeytrack(-0.4f)
            .Velocity(0.6f, 0.4f)
            .Gain(1.0f);
    },
    [](CSoundDesigner& d) {
        // The filter's attack (0.28, about 69 ms) is slower than the amplitude's (0.2, about 40
        // ms), so the brightness arrives after the loudness and gives each note its swell.
        d.Name("Brass Section")
            .WaveA(EW::kSaw)
            .WaveB(EW::kSaw)
            .OscA(0, 0, -4.0f, 0.0f)
            .OscB(0, 0, 4.0f, 0.0f)
            .Mix(0.5f, 0.5f)
            .Filter(0, 0.38f, 0.1f, 0.5f)
            .FilterEnvelope(0.35f, 0.28f, 0.45f, 0.6f, 0.3f)
            .AmpEnvelope(0.2f, 0.5f, 0.9f, 0.3f)
            .Vibrato(0.64f, 8.0f)
            .Velocity(0.5f, 0.5f)
            .Gain(0.9f);
    },
    [](CSoundDesigner& d) {
        // There is no FilterEnvelope call, so those parameters stay as the reset left them; the
        // slow attack and release of the amplitude shape the note.
        d.Name("String Ensemble")
            .WaveA(EW::kSaw)
            .WaveB(EW::kSaw)
            .OscA(0, 0, -7.0f, 0.0f)
            .OscB(0, 0, 7.0f, 0.0f)
            .Mix(0.5f, 0.5f)
            .Filter(1, 0.5f, 0.05f, 0.4f)
            .AmpEnvelope(0.5f, 0.5f, 0.9f, 0.6f)
            .Vibrato(0.65f, 16.0f)
            .Velocity(0.4f, 0.2f)
            .Gain(0.9f);
    },
    [](CSoundDesigner& d) {
        // The third mixer value brings in the ring modulator at a low level. With sustain 0 and a
        // release of 0.7 (about 1.3 seconds), the bell rings on after the key is let go.
        d.Name("Crystal Bell")
            .WaveA("Bell", {{1, 1.0f}, {3, 0.35f}, {5, 0.3f}, {7, 0.2f}, {9, 0.12f}, {13, 0.08f}})
            .WaveB(EW::kSine)
            .OscA(0, 0, 0.0f, 0.0f)
            .OscB(0, 12, 7.0f, 0.0f)
            .Mix(0.55f, 0.35f, 0.15f)
            .Filter(2, 0.6f, 0.0f, 0.5f)
            .FilterEnvelope(0.3f, 0.0f, 0.5f, 0.0f, 0.5f)
            .AmpEnvelope(0.0f, 0.8f, 0.0f, 0.7f)
            .EnvelopeKeytrack(-0.3f)
            .Velocity(0.6f, 0.3f)
            .Gain(0.6f);
    },
    [](CSoundDesigner& d) {
        // Filter type 8 is the bypass, so velocity is given no cutoff depth here. With the sustain
        // at 1 the decay time has nothing to do, and the note holds its level until release.
        d.Name("Drawbar Organ")
            .WaveA("Drawbars", {{1, 1.0f}, {2, 0.75f}, {3, 0.55f}, {4, 0.45f}, {6, 0.3f}, {8, 0.28f}})
            .WaveB("Nazard", {{1, 1.0f}, {3, 0.5f}})
            .OscA(0, 0, 0.0f, 0.0f)
            .OscB(0, 0, 1.5f, 0.0f)
            .Mix(0.65f, 0.3f)
            .Filter(8, 1.0f, 0.0f, 0.0f)
            .AmpEnvelope(0.02f, 0.0f, 1.0f, 0.06f)
            .AutoPan(0.15f, 0.68f)
            .Velocity(0.4f, 0.0f)
            .Gain(0.6f);
    },
    [](CSoundDesigner& d) {
        // Tremolo at rate 0.7 is about 6.6 Hz. It uses the same LFO rate as FilterLfo and AutoPan,
        // so adding either of those at another rate would change this one too.
        d.Name("Rock Organ")
            .WaveA("Full Drawbars",
                   {{1, 1.0f}, {2, 0.8f}, {3, 0.8f}, {4, 0.4f}, {5, 0.2f}, {6, 0.3f}, {8, 0.4f}})
            .WaveB(EW::kSine)
            .OscA(0, 0, 0.0f, 0.0f)
            .OscB(0, 12, 0.0f, 0.0f)
            .Mix(0.65f, 0.3f)
            .Overdrive(0.45f)
            .Filter(2, 0.7f, 0.0f, 0.3f)
            .AmpEnvelope(0.02f, 0.0f, 1.0f, 0.1f)
            .Tremolo(0.15f, 0.7f)
            .Velocity(0.4f, 0.15f)
            .Gain(0.3f);
    },
    [](CSoundDesigner& d) {
        // SweepB and Vibrato write the same LFO 1 parameters, so this design can't have both.
        // Oscillator A is mixed low at 0.15, but it still sets the pitch, because B restarts with
        // A's cycle.
        d.Name("Sync Sweep")
            .WaveA(EW::kSine)
            .WaveB(EW::kSaw)
            .OscA(0, 0, 0.0f, 0.0f)
            .OscB(0, 12, 0.0f, 0.0f)
            .HardSyncB()
            .SweepB(0.35f, 12.0f)
            .Mix(0.15f, 0.75f)
            .Filter(0, 0.75f, 0.25f, 0.3f)
            .AmpEnvelope(0.05f, 0.5f, 0.9f, 0.4f)
            .Velocity(0.5f, 0.3f)
            .Gain(0.9f);
    },
    [](CSoundDesigner& d) {
        // Ring modulating a sine with one an octave above gives the difference and the sum, f and
        // 3f. B is nearly silent in the mix at 0.1 and is heard mainly through that product.
        d.Name("Ring Space")
            .WaveA(EW::kSine)
            .WaveB(EW::kSine)
            .OscA(0, 0, 0.0f, 0.0f)
            .OscB(0, 12, 0.0f, 0.0f)
            .DistortionLfo(0.0f, 0.4f, 0.42f)
            .Mix(0.4f, 0.1f, 0.4f)
            .Filter(2, 0.65f, 0.0f, 0.4f)
            .AmpEnvelope(0.4f, 0.6f, 0.8f, 0.7f)
            .AutoPan(0.5f, 0.45f)
            .Velocity(0.4f, 0.2f)
            .Gain(0.55f);
    },
    [](CSoundDesigner& d) {
        // Noise is the fourth mixer value, so the ring level before it has to be written out as 0.
        d.Name("Breath Pipe")
            .WaveA(EW::kSine)
            .WaveB("Pipe", {{1, 1.0f}, {2, 0.2f}})
            .OscA(0, 0, 0.0f, 0.0f)
            .OscB(1, 0, 3.0f, 0.2f)
            .Mix(0.55f, 0.3f, 0.0f, 0.15f)
            .NoiseColor(-0.6f)
            .Filter(0, 0.5f, 0.15f, 0.6f)
            .FilterEnvelope(0.2f, 0.3f, 0.5f, 0.5f, 0.4f)
            .AmpEnvelope(0.3f, 0.5f, 0.85f, 0.4f)
            .Vibrato(0.6f, 10.0f)
            .Velocity(0.5f, 0.3f)
            .Gain(0.75f);
    },
    [](CSoundDesigner& d) {
        // The bandpass is centred near 20000 x 2^5 / 1024 = 625 Hz and drifts with the LFO at
        // about 0.6 Hz, which gives two plain saws a vowel-like colour.
        d.Name("Formant Choir")
            .WaveA(EW::kSaw)
            .WaveB(EW::kSaw)
            .OscA(0, 0, -5.0f, 0.0f)
            .OscB(0, 0, 5.0f, 0.0f)
            .Mix(0.5f, 0.5f)
            .Filter(6, 0.5f, 0.0f, 0.3f)
            .FilterLfo(0.1f, 0.3f)
            .AmpEnvelope(0.45f, 0.5f, 0.9f, 0.6f)
            .Vibrato(0.63f, 14.0f)
            .Velocity(0.5f, 0.2f)
            .Gain(0.9f);
    },
};

// Taken from the table itself, so adding a design needs no second edit.
constexpr int kFactoryTimbreCount = static_cast<int>(std::size(kDesigns));

} // namespace

// The table is private to this file; callers learn through this how many places from the start
// hold a designed sound.
int GetFactoryTimbreCount() {
    return kFactoryTimbreCount;
}

// Every timbre place is visited, not just the designed ones, because constructing the designer
// already writes the concert tuning.
void BuildFactoryTimbres(CProject& project) {
    for (int i = 0; i < kTimbreCount; ++i) {
        CSoundDesigner designer = Design(project, i);
        // The loop ends at kTimbreCount, so designs beyond that number would simply not be built.
        if (i < kFactoryTimbreCount) {
            kDesigns[i](designer);
            continue;
        }
        // The other places hold the initial sound, tuned and touch-sensitive like the rest.
        designer.Velocity(0.5f, 0.0f);
    }
}
