#pragma once

// Counting of the busy indicator: which dot picture each step shows and when
// thirty seconds of steps have passed.
class BusyCycle
{
public:
    struct Step {
        int picture;   // dot picture number shown by this step, 1 to 12
        bool timedOut; // thirty seconds have passed since the start or the last time-out
    };

    void start(int intervalMs);
    void reset();
    Step step();

    int interval() const { return m_interval; }
    int nextPicture() const { return m_picture; }
    int stepCount() const { return m_steps; }

private:
    int m_interval = 1000;
    int m_picture = 1;
    int m_steps = 0;
};
