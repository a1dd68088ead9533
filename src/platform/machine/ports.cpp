#include "platform/machine/ports.h"

#include "platform/machine/machine.h"

namespace machine {

std::uint8_t Ports::in(std::uint16_t number) const {
  switch (number) {
    case port::PicMask:
      return picMask_;
    case port::PitCounter0:
      return pit_.readCounter(0);
    case port::PitCounter2:
      return pit_.readCounter(2);
    case port::SpeakerControl:
      return speakerControl_;
    case port::PrinterData:
      return printerData_;
    case port::GraphicsIndex:
      return machine_.video().graphicsControllerIndex();
    case port::GraphicsData:
      return machine_.video().graphicsControllerRegister(machine_.video().graphicsControllerIndex());
    default:
      return 0xFF;  // nothing answers
  }
}

void Ports::out(std::uint16_t number, std::uint8_t value) {
  switch (number) {
    case port::PicCommand:  // each tick's end of interrupt: the sound takes its time from it
      break;
    case port::PicMask:
      picMask_ = value;
      machine_.keyboard().deliverHeldKeys();
      return;
    case port::PitCounter0:
      // The first count after a control word starts a new period at once, as on the PIT;
      // a count written alone takes effect when the running period ends.
      if (pit_.writeCounter(0, value) && channel0Programmed_) {
        channel0Programmed_ = false;
        machine_.restartTimerPeriod();
      }
      break;
    case port::PitCounter2:
      pit_.writeCounter(2, value);
      break;
    case port::PitControl:
      pit_.writeControl(value);
      if (value >> 6 == 0 && (value >> 4 & 3) != 0) channel0Programmed_ = true;
      break;
    case port::SpeakerControl:
      speakerControl_ = value;
      break;
    case port::PrinterData:
      printerData_ = value;
      break;
    case port::GraphicsIndex:
      machine_.video().setGraphicsControllerIndex(value);
      return;
    case port::GraphicsData:
      machine_.video().setGraphicsControllerRegister(machine_.video().graphicsControllerIndex(), value);
      return;
    default:
      return;
  }
  machine_.sound().portWritten(number, value, machine_.clock());
  if (observer_) observer_(number, value, machine_.clock());
}

}  // namespace machine
